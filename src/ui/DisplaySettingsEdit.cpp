#include "DisplaySettingsEdit.h"
#include "CDisplaySetup.h"
#include "CSolidDesign.h"
#include "CSolidWnd.h"
#include "CurrentDisplayPrefs.h"
#include "RoomEdits.h"

void PushDisplaySettingsEdit(CSolidDesign& design, const SDisplayPrefs& before)
{
    const SDisplayPrefs after = CurrentDisplayPrefs();
    if (SameDisplayPrefs(before, after))
        return;
    // The history draws the frame after an undo or redo.
    auto apply = [&design](const SDisplayPrefs& prefs) {
        CurrentDisplayPrefs() = prefs;
        if (design.view)
            design.view->ApplyDisplayPrefs(false);
    };
    PushDisplayPrefs(design, before, after, apply, "显示设置");
}
