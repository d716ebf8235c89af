#pragma once
// The one process-wide current copy of the display preferences: copied from the design when the
// view starts, changed by the display settings and the dialog's check boxes, read by the view.
struct SDisplayPrefs;

SDisplayPrefs& CurrentDisplayPrefs();
