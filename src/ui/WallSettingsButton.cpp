/*
 * Opens the wall setup dialog only when CanSetWaistline accepts the design, and reports true only
 * for a close with wxID_OK.
 */
#include "WallSettingsButton.h"

#include "CWallSetupDialog.h"
#include "ModalSeam.h"

bool WallSettingsAvailable(const CSolidDesign& design)
{
    return CanSetWaistline(design);
}

bool RunWallSettings(wxWindow* parent, CSolidDesign& design, CSolidWnd* view)
{
    if (!WallSettingsAvailable(design))
        return false;
    CWallSetupDialog dialog(parent, design, view);
    return ShowModalDialog(dialog) == wxID_OK;
}
