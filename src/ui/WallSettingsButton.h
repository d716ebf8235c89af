#pragma once
// The main dialog's "墙面设置" button: the wall setup dialog for the design and its view.
class CSolidDesign;
class CSolidWnd;
class wxWindow;

// Whether the button can do anything: every wall has the bands of a waistline.
bool WallSettingsAvailable(const CSolidDesign& design);
// Runs the wall setup dialog modally; true when it was confirmed (the walls changed then).
bool RunWallSettings(wxWindow* parent, CSolidDesign& design, CSolidWnd* view);
