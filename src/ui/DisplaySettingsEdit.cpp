#include "DisplaySettingsEdit.h"
#include "CDisplaySetup.h"
#include "CSolidDesign.h"
#include "CSolidWnd.h"
#include "CurrentDisplayPrefs.h"
#include "RoomEdits.h"

void PushDisplaySettingsEdit(CSolidDesign& design, const SDisplayPrefs& before, const char* name)
{
    const SDisplayPrefs after = CurrentDisplayPrefs();
    if (SameDisplayPrefs(before, after))
        return;
    // The history draws the frame after an undo or redo.
    auto apply = [&design](const SDisplayPrefs& prefs) {
        // The plan shows mirrored exactly when the record says so.
        const bool mirror = prefs.invertTop != CurrentDisplayPrefs().invertTop;
        CurrentDisplayPrefs() = prefs;
        if (mirror) {
            design.invertTop = prefs.invertTop;
            design.Mirror();
        }
        if (design.view)
            design.view->ApplyDisplayPrefs(false);
    };
    PushDisplayPrefs(design, before, after, apply, name);
}
