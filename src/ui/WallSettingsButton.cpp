#include "WallSettingsButton.h"

#include "CWallSetupDialog.h"
#include "ModalSeam.h"
#include "RoomEdits.h"

bool WallSettingsAvailable(const CSolidDesign& design)
{
    return CanSetWaistline(design);
}

bool RunWallSettings(wxWindow* parent, CSolidDesign& design, CSolidWnd* view)
{
    if (!WallSettingsAvailable(design))
        return false;
    const SBandsBefore before = RecordBands(design);
    CWallSetupDialog dialog(parent, design, view);
    if (ShowModalDialog(dialog) != wxID_OK)
        return false;
    PushBandChanges(design, before, "墙面设置");
    return true;
}
