/*
 * Common base of the setup dialogs: it lays out numbered rows of label, edit, spin button and unit
 * and turns their events into calls such as EditChanged, EditLeft and Spin. Two maps from row
 * number to control link an event to its row. A subclass adds its rows first and calls
 * FinishLayout last, which adds the buttons and fits the window. OK ends in Confirm and Cancel in
 * Revert, both followed by End, whose ending flag silences checks that are still queued.
 */
#include "CSetupDialog.h"
#include <algorithm>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "DialogButtons.h"
#include "ModalSeam.h"

namespace {

// The spin buttons only report a direction; their own value just needs room to move.
const int kSpinRange = 1000000;

}  // namespace

CSetupDialog::CSetupDialog(wxWindow* parent, const char* captionUtf8)
    : wxDialog(parent, wxID_ANY, Ui(captionUtf8), wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    // Set before any control is added, because NumberBox takes the width of its edit from the
    // parent's text measure.
    SetFont(wxFont(wxFontInfo(9).FaceName(Ui("新宋体"))));
}

std::string CSetupDialog::Utf8(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

wxFlexGridSizer* CSetupDialog::NewGrid()
{
    // Three columns: label, field, unit. AddNumberRow and AlignLabels both count on this number.
    return new wxFlexGridSizer(3, wxSize(6, 4));
}

// The first pass finds the widest label, the second gives that width to all: labels of 48 and 60
// pixels both become 60. Labels sit at cells 0, 3, 6 and so on, which holds only while each row
// fills all three cells. Cells that hold a spacer or a sizer have no window and are passed over.
void CSetupDialog::AlignLabels(std::initializer_list<wxFlexGridSizer*> grids)
{
    int width = 0;
    for (wxFlexGridSizer* grid : grids)
        for (size_t i = 0; i < grid->GetItemCount(); i += 3)
            if (wxWindow* label = grid->GetItem(i)->GetWindow())
                width = std::max(width, label->GetBestSize().x);
    for (wxFlexGridSizer* grid : grids)
        for (size_t i = 0; i < grid->GetItemCount(); i += 3)
            if (wxWindow* label = grid->GetItem(i)->GetWindow())
                label->SetMinSize(wxSize(width, -1));
}

int CSetupDialog::GroupInset(wxStaticBoxSizer& group)
{
    int top = 0, other = 0;
    group.GetStaticBox()->GetBordersForSizer(&top, &other);
    return other + kGroupMargin;
}

wxSizer* CSetupDialog::NumberBox(wxWindow* parent, int edit, int editId, int spinId)
{
    auto* box = new wxBoxSizer(wxHORIZONTAL);
    // Wide enough for nine characters of a number plus some room for the frame.
    auto* text = new wxTextCtrl(parent, editId, wxEmptyString, wxDefaultPosition,
                                wxSize(parent->GetTextExtent("00000.000").x + 12, -1));
    auto* spin = new wxSpinButton(parent, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    spin->SetRange(-kSpinRange, kSpinRange);
    spin->SetValue(0);
    box->Add(text, 0, wxALIGN_CENTER_VERTICAL);
    box->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 1);
    // Registers the pair under its row number; the handlers and Edit, SpinOf and EnableEdit find
    // the controls through these maps. A number used twice would hide the earlier pair from them.
    edits[edit] = text;
    spins[edit] = spin;
    text->Bind(wxEVT_TEXT, &CSetupDialog::OnText, this);
    // Bound to the control itself, since focus events do not travel up to the parent window as
    // command events do.
    text->Bind(wxEVT_KILL_FOCUS, &CSetupDialog::OnKillFocus, this);
    spin->Bind(wxEVT_SPIN_UP, &CSetupDialog::OnSpinUp, this);
    spin->Bind(wxEVT_SPIN_DOWN, &CSetupDialog::OnSpinDown, this);
    return box;
}

wxTextCtrl* CSetupDialog::AddNumberRow(wxWindow* parent, wxFlexGridSizer& grid, int edit, int editId, int spinId, const char* label,
                                       const char* unit, wxStaticText** labelControl)
{
    auto* caption = new wxStaticText(parent, wxID_ANY, Ui(label));
    if (labelControl)
        *labelControl = caption;
    grid.Add(caption, 0, wxALIGN_CENTER_VERTICAL);
    grid.Add(NumberBox(parent, edit, editId, spinId), 0, wxALIGN_CENTER_VERTICAL);
    // A row without a unit still needs its third cell, or the following rows would shift by one.
    if (unit)
        grid.Add(new wxStaticText(parent, wxID_ANY, Ui(unit)), 0, wxALIGN_CENTER_VERTICAL);
    else
        grid.AddSpacer(0);
    return edits[edit];
}

// The outer sizer takes ownership of the one passed in, so that one must come from new and belong
// to no other sizer.
void CSetupDialog::FinishLayout(wxBoxSizer& top)
{
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, Ui("确定"));
    cancelButton = new wxButton(this, wxID_CANCEL, Ui("取消"));
    buttons->AddButton(ok);
    buttons->AddButton(cancelButton);
    buttons->Realize();
    top.Add(buttons, 0, wxEXPAND | wxALL, 8);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(&top, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    SetSizerAndFit(outer);
    // These handlers do not skip the event, so wxDialog's own handling of the two buttons does not
    // run and End decides how the dialog closes. By default wxDialog also reports Escape and the
    // close box as Cancel, so they lead to Revert too.
    Bind(wxEVT_BUTTON, &CSetupDialog::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CSetupDialog::OnCancel, this, wxID_CANCEL);
    SetUpOkCancel(*this, *ok, *cancelButton);
    // Enter in an edit answers OK without leaving the edit: its text is checked first, as
    // leaving would check it, and a refused one keeps the dialog open.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (IsEnterKey(event))
            for (const auto& [edit, text] : edits)
                if (text && text == event.GetEventObject() && text->IsEnabled()) {
                    const std::string message = EditLeft(edit, Utf8(text->GetValue()));
                    if (!message.empty()) {
                        ShowMessageBox(this, wxString::FromUTF8(message), wxEmptyString, wxOK);
                        text->SetFocus();
                        // Returning without Skip swallows the key, so the default button is not
                        // pressed.
                        return;
                    }
                }
        // Other keys and an Enter with an accepted text go on from here; without this no key would
        // reach the controls.
        event.Skip();
    });
}

// Returns null for a row that was never added. Using find keeps the lookup from adding an empty
// entry, as the index operator would.
wxTextCtrl* CSetupDialog::Edit(int edit) const
{
    const auto it = edits.find(edit);
    return it == edits.end() ? nullptr : it->second;
}

wxSpinButton* CSetupDialog::SpinOf(int edit) const
{
    const auto it = spins.find(edit);
    return it == spins.end() ? nullptr : it->second;
}

// Gives -1 for a null window or a control that is no registered edit; the event handlers ignore
// such events.
int CSetupDialog::EditOf(const wxWindow* window) const
{
    for (const auto& [edit, control] : edits)
        if (control == window)
            return edit;
    return -1;
}

void CSetupDialog::EnableEdit(int edit, bool enable)
{
    if (wxTextCtrl* text = Edit(edit))
        text->Enable(enable);
    if (wxSpinButton* spin = SpinOf(edit))
        spin->Enable(enable);
}

void CSetupDialog::SetEditText(int edit, const std::string& utf8)
{
    wxTextCtrl* text = Edit(edit);
    const wxString value = wxString::FromUTF8(utf8);
    // ChangeValue, unlike SetValue, sends no text event, so text written by the program is not
    // taken for typing. An equal text is not written again, which leaves the caret where the user
    // has it.
    if (text && text->GetValue() != value)
        text->ChangeValue(value);
}

void CSetupDialog::WriteRewrites(CEditRewrites& rewrites)
{
    for (const auto& [edit, text] : rewrites.Take())
        SetEditText(edit, text);
}

void CSetupDialog::OnText(wxCommandEvent& event)
{
    const int edit = EditOf(dynamic_cast<wxWindow*>(event.GetEventObject()));
    if (initialising || edit < 0)
        return;
    EditChanged(edit, Utf8(Edit(edit)->GetValue()));
}

void CSetupDialog::OnKillFocus(wxFocusEvent& event)
{
    // The native control needs this event for its own focus handling, so it is passed on in every
    // case.
    event.Skip();
    const int edit = EditOf(dynamic_cast<wxWindow*>(event.GetEventObject()));
    if (edit < 0)
        return;
    // The check waits until the focus has moved (the toolkit does not always say where to).
    // Nothing is checked when the focus leaves the dialog (a message box, another application)
    // or goes to Cancel, which puts everything back.
    const auto checked = [this, edit](const wxWindow* next) {
        // A null window means the focus went outside the application. The comparison of top-level
        // windows leaves out message boxes and other dialogs.
        return next && next != cancelButton && next != Edit(edit) && wxGetTopLevelParent(const_cast<wxWindow*>(next)) == this;
    };
    // When the event names the next window the decision is made now and only the check is
    // deferred; otherwise the decision waits as well, until FindFocus can tell.
    if (const wxWindow* next = event.GetWindow()) {
        if (checked(next))
            CallAfter([this, edit] { CheckLeftEdit(edit); });
        return;
    }
    CallAfter([this, edit, checked] {
        if (checked(FindFocus()))
            CheckLeftEdit(edit);
    });
}

void CSetupDialog::CheckLeftEdit(int edit)
{
    wxTextCtrl* text = Edit(edit);
    // The check was queued, so the dialog may have been answered or the edit disabled since then.
    // Without the test a message could appear over a dialog that is closing.
    if (ending || !text || !text->IsEnabled())
        return;
    const std::string message = EditLeft(edit, Utf8(text->GetValue()));
    if (message.empty())
        return;
    ShowMessageBox(this, wxString::FromUTF8(message), wxEmptyString, wxOK);
    // Comes after the message box, which takes the focus while it is open.
    text->SetFocus();
}

// Only the direction is used; the button's own position is not read. Spin gets the row number
// under which the button was registered.
void CSetupDialog::OnSpinUp(wxSpinEvent& event)
{
    for (const auto& [e, spin] : spins)
        if (spin == event.GetEventObject())
            Spin(e, +1);
}

void CSetupDialog::OnSpinDown(wxSpinEvent& event)
{
    for (const auto& [e, spin] : spins)
        if (spin == event.GetEventObject())
            Spin(e, -1);
}

void CSetupDialog::OnOk(wxCommandEvent&)
{
    // Confirm runs while the dialog is still open and its controls can be read, as a subclass may
    // take values straight from them.
    Confirm();
    End(wxID_OK);
}

void CSetupDialog::OnCancel(wxCommandEvent&)
{
    Revert();
    End(wxID_CANCEL);
}

void CSetupDialog::End(int code)
{
    // Set before closing, because hiding the window moves the focus and checks may still be
    // waiting in the queue.
    ending = true;
    if (IsModal()) {
        EndModal(code);
    } else {
        // EndModal is valid only in a modal run. Shown in the other way the dialog just keeps its
        // code and hides, and deleting it is left to its owner.
        SetReturnCode(code);
        Hide();
    }
}
