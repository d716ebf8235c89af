#include "ModalSeam.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

int ShowMessageBox(wxWindow* parent, const wxString& text, const wxString& caption, long style) {
    wxMessageDialog dialog(parent, text, caption, style);
    switch (ShowModalDialog(dialog)) {
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_CANCEL:
        return wxCANCEL;
    default:
        return wxOK;
    }
}

int ShowModalDialog(wxDialog& dialog) {
    return dialog.ShowModal();
}

bool ChooseColour(wxWindow* parent, wxColour& colour) {
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(colour);
    wxColourDialog dialog(parent, &data);
    if (ShowModalDialog(dialog) != wxID_OK) return false;
    colour = dialog.GetColourData().GetColour();
    return true;
}

bool ChooseSaveFile(wxWindow* parent, const wxString& wildcard, const wxString& defaultExtension,
                    wxString& path) {
    wxFileDialog dialog(parent, wxEmptyString, wxEmptyString, wxEmptyString, wildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (ShowModalDialog(dialog) != wxID_OK) return false;
    wxFileName name(dialog.GetPath());
    if (!name.HasExt() && !defaultExtension.empty()) name.SetExt(defaultExtension);
    path = name.GetFullPath();
    return true;
}
