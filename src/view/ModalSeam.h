#pragma once
// The one road by which the system shows message boxes, the colour dialog, the save-file dialog
// and its modal sub-dialogs. Each goes through wxDialog::ShowModal, so a wxModalDialogHook (as the
// tests install) can answer any of them without a box appearing.
#include <wx/colour.h>
#include <wx/string.h>

class wxDialog;
class wxWindow;

// style: wxOK, wxYES_NO, wxICON_* as for wxMessageBox. Returns wxOK, wxYES, wxNO or wxCANCEL.
int ShowMessageBox(wxWindow* parent, const wxString& text, const wxString& caption, long style);
// Returns the dialog's end code (wxID_OK, wxID_CANCEL, ...).
int ShowModalDialog(wxDialog& dialog);
// The colour dialog, starting from colour; true and the new colour when confirmed.
bool ChooseColour(wxWindow* parent, wxColour& colour);
// A save-file dialog that asks before overwriting; the default extension is added to a name typed
// without one. True and the chosen path when confirmed.
bool ChooseSaveFile(wxWindow* parent, const wxString& wildcard, const wxString& defaultExtension,
                    wxString& path);
