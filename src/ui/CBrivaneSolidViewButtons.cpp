// The main dialog's buttons that open the settings dialogs and start the exports.
#include <wx/checkbox.h>
#include "CBrivaneSolidView.h"
#include "CDisplaySetupDialog.h"
#include "CSolidWnd.h"
#include "DialogIds.h"
#include "SDisplayPrefs.h"

void CBrivaneSolidView::BindSettingsButtons()
{
    Bind(wxEVT_BUTTON, &CBrivaneSolidView::OnDisplaySettings, this, IDC_DISPLAY_SETTINGS);
}

void CBrivaneSolidView::OnDisplaySettings(wxCommandEvent&)
{
    RunDisplaySetupDialog(this, *view);
    // The light markers can be shown only in professional lighting, the user's lights.
    const SDisplayPrefs& prefs = CurrentDisplayPrefs();
    lightsBox->Enable(!prefs.simpleLighting);
    vividBox->SetValue(prefs.gammaCorrection);
}
