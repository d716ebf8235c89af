#pragma once
// What the three settings dialogs share: numeric edits with their spin buttons, laid out in
// rows of label, edit, spin button and unit; the change, leave-focus and spin events routed to
// the dialog's rules by edit number; the texts the rules write put into the edits without
// counting as typing; OK (Enter) and Cancel (Escape, the close box) ending the modal run.
#include <initializer_list>
#include <map>
#include <string>
#include <wx/dialog.h>
#include "EditRewrites.h"

class wxBoxSizer;
class wxButton;
class wxFlexGridSizer;
class wxSizer;
class wxSpinButton;
class wxStaticBoxSizer;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;

class CSetupDialog : public wxDialog {
public:
    wxTextCtrl* Edit(int edit) const;
    wxSpinButton* SpinOf(int edit) const;
    int EditOf(const wxWindow* window) const;  // -1 when not one of the edits

protected:
    CSetupDialog(wxWindow* parent, const char* captionUtf8);

    // A row of the grid: label, edit with its spin button, unit (unit may be null). Edit and
    // spin keep their template ids.
    wxTextCtrl* AddNumberRow(wxWindow* parent, wxFlexGridSizer& grid, int edit, int editId, int spinId, const char* label,
                             const char* unit, wxStaticText** labelControl = nullptr);
    // The edit and spin button side by side, without label and unit.
    wxSizer* NumberBox(wxWindow* parent, int edit, int editId, int spinId);
    wxFlexGridSizer* NewGrid();
    // The label columns of several grids get one width, so their edits line up.
    static void AlignLabels(std::initializer_list<wxFlexGridSizer*> grids);
    // How far the contents of a group box lie inside its left edge (its border and a margin):
    // grids outside the box keep that margin too, so that their columns line up with the box's.
    static int GroupInset(wxStaticBoxSizer& group);
    static const int kGroupMargin = 4;
    // The OK and Cancel buttons, right-aligned, and the whole layout fitted.
    void FinishLayout(wxBoxSizer& top);
    void EnableEdit(int edit, bool enable);
    void WriteRewrites(CEditRewrites& rewrites);
    void SetEditText(int edit, const std::string& utf8);

    virtual void EditChanged(int edit, const std::string& text) = 0;
    virtual std::string EditLeft(int edit, const std::string& text) = 0;  // message or ""
    virtual void Spin(int edit, int direction) = 0;
    virtual void Confirm() = 0;  // the OK rules, before the dialog ends
    virtual void Revert() = 0;   // the Cancel rules

    static wxString Ui(const char* utf8) { return wxString::FromUTF8(utf8); }
    static std::string Utf8(const wxString& text);

    bool initialising = true;

private:
    void OnText(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSpinUp(wxSpinEvent& event);
    void OnSpinDown(wxSpinEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void CheckLeftEdit(int edit);
    void End(int code);

    std::map<int, wxTextCtrl*> edits;
    std::map<int, wxSpinButton*> spins;
    wxButton* cancelButton = nullptr;
    bool ending = false;
};
