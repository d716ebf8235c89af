// The main dialog's buttons that open the settings dialogs and start the exports.
#include <algorithm>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include "CBrivaneSolidView.h"
#include "CDisplaySetupDialog.h"
#include "CSolidWnd.h"
#include "DialogIds.h"
#include "RenderCommands.h"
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
    SyncDisplaySwitches();
}

void CBrivaneSolidView::SyncDisplaySwitches()
{
    // The light markers can be shown only in professional lighting, the user's lights.
    const SDisplayPrefs& prefs = CurrentDisplayPrefs();
    lightsBox->Enable(!prefs.simpleLighting);
    vividBox->SetValue(prefs.gammaCorrection);
    invertTopBox->SetValue(prefs.invertTop);
}

void CBrivaneSolidView::OnWallSettings(wxCommandEvent&)
{
    RunWallSettings(this, design, view);
}

void CBrivaneSolidView::OnExportPicture(wxCommandEvent&)
{
    ExportViewPicture(*view);
}

void CBrivaneSolidView::AddRenderStatus()
{
    // Above the catalog tabs, left of the work mode switches (the rows of buttons have no room
    // left): what was done, and where. A long path is shortened in the middle and shown whole in
    // the tooltip; two lines where the tabs leave room for them.
    const wxRect tabs = FindWindow(IDC_CATALOG_TABS)->GetRect();
    const wxRect modes = FindWindow(IDC_WORK_MODE_LABEL)->GetRect();
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    const int x = gap;
    const int width = std::max(1, modes.GetLeft() - gap - x);
    const int lineHeight = GetCharHeight() + 1;
    const int height = std::max(lineHeight, std::min(2 * lineHeight, tabs.GetTop() - 1));
    new wxStaticText(this, IDC_RENDER_STATUS, wxString(), wxPoint(x, 0), wxSize(width, height),
                     wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
}

void CBrivaneSolidView::ShowRenderOutcome(const SRenderOutcome& outcome)
{
    auto* renderStatus = dynamic_cast<wxStaticText*>(FindWindow(IDC_RENDER_STATUS));
    if (renderStatus == nullptr)
        return;
    // A failure shows its headline only; its message box gave the reason.
    const std::string shown = outcome.done ? outcome.text : outcome.text.substr(0, outcome.text.find('\n'));
    renderStatus->SetLabel(wxString::FromUTF8(shown));
    renderStatus->SetToolTip(wxString::FromUTF8(outcome.text));
    renderStatus->SetForegroundColour(outcome.done ? wxColour(0, 100, 0) : wxColour(180, 0, 0));
    renderStatus->Refresh();
}
