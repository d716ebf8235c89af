/*
 * Lets the user edit a width and a height as centimetre texts and hands them back as whole
 * millimetres. RunSizeDialog gives the dialog a copy of the caller's values and copies the result
 * back after OK alone, so a cancelled run leaves them as they were. The OK button leads to Accept,
 * which checks both texts before it stores either one. Display and reading are a pair:
 * CentimetreText divides by 10, ReadMillimetres multiplies by 10 and cuts off the rest.
 */
#include "CSizeDialog.h"

#include <cmath>
#include <climits>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "DesignLimits.h"
#include "DialogButtons.h"
#include "ModalSeam.h"
#include "NumericText.h"

namespace {

wxString Ui(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

// The text as millimetres: above 0 after truncation, and within an int. A text that reads as a
// positive number but truncates to 0 mm (below 0.1 cm) would store "no size of its own".
bool ReadMillimetres(const wxString& text, int& millimetres)
{
    double centimetres = 0;
    // The negated comparison also refuses a NaN, which a plain "<= 0" would let through.
    if (!ReadNumericText(text, centimetres) || !(centimetres > 0))
        return false;
    // The range is checked while the value is still a double, because casting one that does not
    // fit an int is undefined. 30.59 cm becomes 305.9 and is taken as 305 mm.
    const double mm = std::trunc(10 * centimetres);
    // No tile or opening larger than a design may hold (the reader would refuse the room).
    if (mm < 1 || mm > DesignLimits::kMaxExtent)
        return false;
    millimetres = static_cast<int>(mm);
    return true;
}

}  // namespace

wxString CentimetreText(int millimetres, int decimals)
{
    return wxString::FromUTF8(FormatNumericText(millimetres / 10.0, millimetres % 10 == 0 ? 0 : decimals));
}

CSizeDialog::CSizeDialog(wxWindow* parent, const SSizeEdit& edit) : edit_(edit)
{
    wxDialog::Create(parent, wxID_ANY, Ui("尺寸"), wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU);
    SetFont(wxFont(wxFontInfo(9).FaceName(Ui("新宋体"))));
    // Dialog units are derived from the window's font, so the font has to be set before this and
    // the conversions below.
    SetClientSize(ConvertDialogToPixels(wxSize(112, 119)));
    const auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
    const auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };

    new wxStaticBox(this, IDC_SIZE_GROUP, wxString::FromUTF8(edit.title), at(7, 7), size(98, 66));
    new wxStaticText(this, wxID_ANY, Ui("宽:"), at(16, 25), size(14, 8));
    width_ = new wxTextCtrl(this, IDC_SIZE_WIDTH, CentimetreText(edit.width, edit.decimals), at(32, 22), size(44, 13));
    new wxStaticText(this, IDC_SIZE_UNIT_WIDTH, Ui("厘米"), at(80, 25), size(20, 8));
    new wxStaticText(this, wxID_ANY, Ui("高:"), at(16, 47), size(14, 8));
    height_ = new wxTextCtrl(this, IDC_SIZE_HEIGHT, CentimetreText(edit.height, edit.decimals), at(32, 44), size(44, 13));
    new wxStaticText(this, IDC_SIZE_UNIT_HEIGHT, Ui("厘米"), at(80, 47), size(20, 8));
    allWalls_ = new wxCheckBox(this, IDC_SIZE_ALL_WALLS, Ui("修改所有墙面"), at(16, 79), size(80, 10));
    // The box exists even when the option is not offered, so Accept can read it without a null
    // check.
    allWalls_->Show(edit.offerAllWalls);
    auto* ok = new wxButton(this, wxID_OK, Ui("确定"), at(7, 98), size(46, 14));
    auto* cancel = new wxButton(this, wxID_CANCEL, Ui("取消"), at(59, 98), size(46, 14));
    SetUpOkCancel(*this, *ok, *cancel);
    Bind(wxEVT_BUTTON, &CSizeDialog::OnOk, this, wxID_OK);
    width_->SetFocus();
    Centre();
}

// The width is checked first, so with two wrong texts only the width's message appears. edit_
// changes only after both have passed.
bool CSizeDialog::Accept()
{
    int width = 0, height = 0;
    if (!ReadMillimetres(width_->GetValue(), width)) {
        ShowMessageBox(this, Ui("宽输入错误！"), wxEmptyString, wxOK | wxICON_EXCLAMATION);
        width_->SetFocus();
        return false;
    }
    if (!ReadMillimetres(height_->GetValue(), height)) {
        ShowMessageBox(this, Ui("高输入错误！"), wxEmptyString, wxOK | wxICON_EXCLAMATION);
        height_->SetFocus();
        return false;
    }
    edit_.width = width;
    edit_.height = height;
    // A hidden box cannot switch the option on, whatever its state.
    edit_.allWalls = edit_.offerAllWalls && allWalls_->GetValue();
    // EndModal is only valid during a modal run. Otherwise the return code alone is set, so Accept
    // also works on a dialog that is not run modally.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
    return true;
}

void CSizeDialog::OnOk(wxCommandEvent&)
{
    Accept();
}

bool RunSizeDialog(wxWindow* parent, SSizeEdit& edit)
{
    CSizeDialog dialog(parent, edit);
    if (ShowModalDialog(dialog) != wxID_OK)
        return false;
    edit = dialog.Result();
    return true;
}
