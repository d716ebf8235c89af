// The main dialog's undo buttons "撤销", "重做" and "全部撤销": thin wiring of CUndoCommands.
#include <wx/button.h>
#include "CBrivaneSolidView.h"
#include "CSolidDesign.h"
#include "CSolidWnd.h"
#include "CUndoCommands.h"
#include "DialogIds.h"
#include "ModalSeam.h"

void CBrivaneSolidView::CreateUndoControls()
{
    // As narrow as their captions: the row has little room left beside the mode switches.
    const auto add = [this](int id, const char* caption, const wxRect& rect) {
        new wxButton(this, id, wxString::FromUTF8(caption), rect.GetPosition(), rect.GetSize(), wxBU_EXACTFIT);
    };
    add(IDC_UNDO, "撤销", DialogRect(410, 3, 22, 14));
    add(IDC_REDO, "重做", DialogRect(434, 3, 22, 14));
    add(IDC_UNDO_ALL, "全部撤销", DialogRect(458, 3, 36, 14));
    undo = std::make_unique<CUndoCommands>(
        design.history, [this] { return view && view->Gestures().Active(); },
        [this] {
            // An undone display settings step may have changed what the switches show.
            SyncDisplaySwitches();
            if (view) view->DrawFrame();
        },
        [this](const std::string& text) {
            ShowMessageBox(this, wxString::FromUTF8(text.c_str()), wxString::FromUTF8("撤销"), wxOK | wxICON_INFORMATION);
        });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { undo->Undo(); }, IDC_UNDO);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { undo->Redo(); }, IDC_REDO);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { undo->UndoAll(); }, IDC_UNDO_ALL);
    design.history.changed = [this] { UpdateUndoButtons(); };
    UpdateUndoButtons();
}

void CBrivaneSolidView::UpdateUndoButtons()
{
    const auto show = [this](int id, bool enabled, const std::string& tip) {
        wxWindow* button = FindWindow(id);
        if (!button) return;
        button->Enable(enabled);
        button->SetToolTip(wxString::FromUTF8(tip.c_str()));
    };
    show(IDC_UNDO, undo->CanUndo(), undo->UndoTip());
    show(IDC_REDO, undo->CanRedo(), undo->RedoTip());
    show(IDC_UNDO_ALL, undo->CanUndo(), "全部撤销：回到打开时的设计");
}

bool CBrivaneSolidView::OwnerShortcut(int keyCode, bool control, bool shift)
{
    return undo && undo->Key(keyCode, control, shift);
}
