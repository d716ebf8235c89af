#include "ModalSeam.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/arrstr.h>
#include <wx/window.h>

namespace {

CPopupMenuHook* g_popupMenuHook = nullptr;

wxString Ui(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

}  // namespace

int ShowMessageBox(wxWindow* parent, const wxString& text, const wxString& caption, long style) {
    wxMessageDialog dialog(parent, text, caption, style);
    // The stock labels would follow the process locale; the system's texts are Chinese.
    if (style & wxYES_NO) {
        if (style & wxCANCEL)
            dialog.SetYesNoCancelLabels(Ui("是"), Ui("否"), Ui("取消"));
        else
            dialog.SetYesNoLabels(Ui("是"), Ui("否"));
    } else if (style & wxCANCEL) {
        dialog.SetOKCancelLabels(Ui("确定"), Ui("取消"));
    } else {
        dialog.SetOKLabel(Ui("确定"));
    }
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
    // The overwrite question is asked here rather than by the toolkit's dialog, because only
    // here is the name complete: a name typed without extension gets the default one, and the
    // file that would be replaced is the one with that extension.
    for (;;) {
        wxFileDialog dialog(parent, wxEmptyString, wxEmptyString, wxEmptyString, wildcard, wxFD_SAVE);
        if (ShowModalDialog(dialog) != wxID_OK) return false;
        // A dialog answered by a modal hook never reached the toolkit: its path is the one the
        // hook set, which the toolkit's own query does not see.
        wxString picked = dialog.GetPath();
        if (picked.empty()) picked = dialog.wxFileDialogBase::GetPath();
        // A name typed without extension takes the one of the filter chosen in the dialog.
        const wxString filterExtension = FilterExtension(wildcard, dialog.GetFilterIndex());
        const wxString chosen = CompleteSavePath(picked, filterExtension.empty() ? defaultExtension : filterExtension);
        if (chosen.empty()) return false;
        if (wxFileName::Exists(chosen)) {
            const wxString question = wxFileName(chosen).GetFullName() + Ui(" 已存在。\n要替换它吗？");
            if (ShowMessageBox(parent, question, Ui("确认另存为"), wxYES_NO | wxICON_EXCLAMATION) != wxYES)
                continue;
        }
        path = chosen;
        return true;
    }
}

wxString FilterExtension(const wxString& wildcard, int index) {
    if (index < 0) return wxString();
    const wxArrayString parts = wxSplit(wildcard, '|', '\0');
    const size_t at = 2 * static_cast<size_t>(index) + 1;
    if (at >= parts.size()) return wxString();
    // The first pattern of the filter, when it names one extension ("*.png;*.PNG" gives "png").
    const wxString pattern = parts[at].BeforeFirst(';').Strip(wxString::both);
    if (!pattern.StartsWith("*.")) return wxString();
    const wxString extension = pattern.Mid(2);
    return extension.find_first_of("*?") == wxString::npos ? extension : wxString();
}

wxString CompleteSavePath(const wxString& chosen, const wxString& defaultExtension) {
    if (chosen.empty()) return chosen;
    wxFileName name(chosen);
    if (!name.HasExt() && !defaultExtension.empty()) name.SetExt(defaultExtension);
    return name.GetFullPath();
}

CPopupMenuHook::CPopupMenuHook() : previous_(g_popupMenuHook) {
    g_popupMenuHook = this;
}

CPopupMenuHook::~CPopupMenuHook() {
    if (g_popupMenuHook == this) g_popupMenuHook = previous_;
}

int ShowPopupMenu(wxWindow& owner, wxMenu& menu, const wxPoint& clientPoint) {
    if (!g_popupMenuHook) return owner.GetPopupMenuSelectionFromUser(menu, clientPoint);
    const int id = g_popupMenuHook->Choose(menu, clientPoint);
    const wxMenuItem* item = id == wxID_NONE ? nullptr : menu.FindItem(id);
    // A real menu never gives a grayed or a missing item.
    return item && item->IsEnabled() ? id : wxID_NONE;
}
