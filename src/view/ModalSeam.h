#pragma once
// The one road by which the system shows message boxes, the colour dialog, the save-file dialog,
// its modal sub-dialogs and its context menus. Each dialog goes through wxDialog::ShowModal, so a
// wxModalDialogHook (as the tests install) can answer any of them without a box appearing; a
// CPopupMenuHook answers the context menus the same way.
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDialog;
class wxMenu;
class wxWindow;

// style: wxOK, wxYES_NO, wxICON_* as for wxMessageBox. Returns wxOK, wxYES, wxNO or wxCANCEL.
// The buttons read "确定", "取消", "是", "否" whatever the process locale.
int ShowMessageBox(wxWindow* parent, const wxString& text, const wxString& caption, long style);
// Returns the dialog's end code (wxID_OK, wxID_CANCEL, ...).
int ShowModalDialog(wxDialog& dialog);
// The colour dialog, starting from colour; true and the new colour when confirmed.
bool ChooseColour(wxWindow* parent, wxColour& colour);
// A save-file dialog; the extension of the chosen filter (else the default extension) is added
// to a name typed without one, and choosing
// an existing file asks before it is replaced (No shows the file dialog again). True and the
// chosen path when confirmed.
bool ChooseSaveFile(wxWindow* parent, const wxString& wildcard, const wxString& defaultExtension,
                    wxString& path);
// The extension of filter `index` of a save-file dialog's wildcard ("png" for "...|*.png"), or
// "" when that filter names no single extension.
wxString FilterExtension(const wxString& wildcard, int index);
// The chosen name with the default extension added when it has none.
wxString CompleteSavePath(const wxString& chosen, const wxString& defaultExtension);

// Shows the menu at clientPoint of owner and waits until it closes. Returns the id of the chosen
// item, or wxID_NONE when the menu was dismissed (or a disabled item was "chosen" by a hook).
int ShowPopupMenu(wxWindow& owner, wxMenu& menu, const wxPoint& clientPoint);

// While one exists, ShowPopupMenu shows nothing and asks the newest hook instead.
class CPopupMenuHook {
public:
    CPopupMenuHook();
    virtual ~CPopupMenuHook();
    CPopupMenuHook(const CPopupMenuHook&) = delete;
    CPopupMenuHook& operator=(const CPopupMenuHook&) = delete;
    // The id of the item to choose, or wxID_NONE to dismiss the menu.
    virtual int Choose(wxMenu& menu, const wxPoint& clientPoint) = 0;

private:
    CPopupMenuHook* previous_;
};
