#include "CWallSetupDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "DialogButtons.h"
#include "CSolidDesign.h"
#include "CSolidWnd.h"
#include "ModalSeam.h"
#include "NumericText.h"

namespace {

// Index of the waistline in a wall's parts, between the band above it (0) and the one below (2).
constexpr size_t kWaistline = 1;

wxString Ui(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

// One decimal is kept, so 62.5 mm shows as "6.3".
wxString Centimetres(double millimetres)
{
    return wxString::FromUTF8(FormatNumericText(millimetres / 10, 1));
}

}  // namespace

// True also guarantees that walls.front() and its part 1 exist, which Accept relies on.
bool CanSetWaistline(const CSolidDesign& design)
{
    if (design.walls.empty())
        return false;
    for (const auto& wall : design.walls)
        if (wall->parts.size() < 3)
            return false;
    return true;
}

CWallSetupDialog::CWallSetupDialog(wxWindow* parent, CSolidDesign& design, CSolidWnd* view)
    : design_(design), view_(view)
{
    wxDialog::Create(parent, wxID_ANY, Ui("墙面设置"), wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU);
    SetFont(wxFont(wxFontInfo(9).FaceName(Ui("新宋体"))));
    SetClientSize(ConvertDialogToPixels(wxSize(208, 191)));
    const auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
    const auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };

    shown_ = new wxCheckBox(this, IDC_WAISTLINE_SHOWN, Ui("墙面有腰花"), at(14, 14), size(80, 10));
    new wxStaticText(this, wxID_ANY, Ui("腰花宽度:"), at(14, 36), size(70, 8));
    width_ = new wxTextCtrl(this, IDC_WAISTLINE_WIDTH, wxEmptyString, at(90, 33), size(60, 13));
    new wxStaticText(this, wxID_ANY, Ui("厘米"), at(154, 36), size(20, 8));
    new wxStaticText(this, wxID_ANY, Ui("腰花距地面高度:"), at(14, 56), size(74, 8));
    height_ = new wxTextCtrl(this, IDC_WAISTLINE_HEIGHT, wxEmptyString, at(90, 53), size(60, 13));
    new wxStaticText(this, wxID_ANY, Ui("厘米"), at(154, 56), size(20, 8));
    auto* ok = new wxButton(this, wxID_OK, Ui("确定"), at(44, 166), size(50, 14));
    auto* cancel = new wxButton(this, wxID_CANCEL, Ui("取消"), at(114, 166), size(50, 14));
    SetUpOkCancel(*this, *ok, *cancel);

    // The first wall's waistline stands for all of them.
    if (!design.walls.empty() && design.walls.front()->parts.size() > kWaistline) {
        const SWallBand& band = design.walls.front()->parts[kWaistline]->band;
        shown_->SetValue(band.visible && band.height > 0);
        width_->ChangeValue(Centimetres(band.height));
        height_->ChangeValue(Centimetres(RoomHeight() - (band.offset + band.height)));
    }
    width_->Enable(shown_->GetValue());
    height_->Enable(shown_->GetValue());

    Bind(wxEVT_CHECKBOX, &CWallSetupDialog::OnShown, this, IDC_WAISTLINE_SHOWN);
    Bind(wxEVT_BUTTON, &CWallSetupDialog::OnOk, this, wxID_OK);
    Centre();
}

double CWallSetupDialog::RoomHeight() const
{
    return design_.RoomHeight();
}

void CWallSetupDialog::OnShown(wxCommandEvent&)
{
    width_->Enable(shown_->GetValue());
    height_->Enable(shown_->GetValue());
}

bool CWallSetupDialog::Accept()
{
    if (!CanSetWaistline(design_))
        return false;
    const double H = RoomHeight();
    if (shown_->GetValue()) {
        double w = 0, h = 0;
        // The text is turned into millimetres inside the test, after it has been read. The width
        // must stay below the room height: in a room of 2800, "280" is refused, while 0 passes.
        if (!ReadNumericText(width_->GetValue(), w) || (w *= 10) < 0 || !(w < H)) {
            ShowMessageBox(this, Ui("\"腰花宽度\"输入错误！"), wxEmptyString, wxOK);
            width_->SetFocus();
            return false;
        }
        // Here reaching the ceiling is allowed: with w = 100 and H = 2800, "270" gives exactly
        // 2800 and passes.
        if (!ReadNumericText(height_->GetValue(), h) || (h *= 10) < 0 || h + w > H) {
            ShowMessageBox(this, Ui("\"腰花距地面高度\"输入错误！"), wxEmptyString, wxOK);
            height_->SetFocus();
            return false;
        }
        // Back to a distance from the ceiling: 2800 - (1000 + 100) = 1700.
        design_.SetWaistline(true, H - (h + w), w);
    } else {
        // Switching off ignores the texts, so a wrong one does not block OK. The first wall's
        // offset and height are passed on, copied beforehand because the call changes the bands.
        const SWallBand band = design_.walls.front()->parts[kWaistline]->band;
        design_.SetWaistline(false, band.offset, band.height);
    }
    if (view_)
        view_->DrawFrame();
    // EndModal is only valid inside a modal loop; otherwise just the return code is set and the
    // window stays open.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
    return true;
}

// The event is not skipped, so wxDialog's own OK handling does not close the dialog after a
// refused text.
void CWallSetupDialog::OnOk(wxCommandEvent&)
{
    Accept();
}
