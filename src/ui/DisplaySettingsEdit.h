#pragma once
// The display settings closed with OK as one step of the design's history. The settings live in
// the view's current record while the view runs: undo and redo put the whole record back there
// (and into the design's saved view state) and apply it to the design's view when it has one.
struct SDisplayPrefs;
class CSolidDesign;

// before: the record as it was when the dialog opened (or before a switch of the main dialog
// changed it: "反转顶部", "颜色鲜艳化", named so); no step when the current one equals it. A
// step that changes the mirrored plan mirrors the design's walls and floor with it.
void PushDisplaySettingsEdit(CSolidDesign& design, const SDisplayPrefs& before, const char* name = "显示设置");
