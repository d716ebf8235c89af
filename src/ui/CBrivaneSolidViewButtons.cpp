// The main dialog's buttons that open the settings dialogs and start the exports.
#include <wx/checkbox.h>
#include "CBrivaneSolidView.h"
#include "CDisplaySetupDialog.h"
#include "CSolidWnd.h"
#include "DialogIds.h"
#include "SDisplayPrefs.h"
#include "ViewPictureExport.h"
#include "WallSettingsButton.h"

void CBrivaneSolidView::BindSettingsButtons()
{
    Bind(wxEVT_BUTTON, &CBrivaneSolidView::OnDisplaySettings, this, IDC_DISPLAY_SETTINGS);
    Bind(wxEVT_BUTTON, &CBrivaneSolidView::OnWallSettings, this, IDC_WALL_SETTINGS);
    Bind(wxEVT_BUTTON, &CBrivaneSolidView::OnExportPicture, this, IDC_EXPORT_PICTURE);
}

void CBrivaneSolidView::OnDisplaySettings(wxCommandEvent&)
{
    RunDisplaySetupDialog(this, *view);
    // The light markers can be shown only in professional lighting, the user's lights.
    const SDisplayPrefs& prefs = CurrentDisplayPrefs();
    lightsBox->Enable(!prefs.simpleLighting);
    vividBox->SetValue(prefs.gammaCorrection);
}

void CBrivaneSolidView::OnWallSettings(wxCommandEvent&)
{
    RunWallSettings(this, design, view);
}

void CBrivaneSolidView::OnExportPicture(wxCommandEvent&)
{
    ExportViewPicture(*view);
}
