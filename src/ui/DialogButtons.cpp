#include "DialogButtons.h"

#include <wx/button.h>
#include <wx/dialog.h>

bool IsEnterKey(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    return (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers();
}

bool OkAfterCancel()
{
    // As wxStdDialogButtonSizer::Realize orders them: Windows puts OK first, GTK and macOS last.
#if defined(__WXMSW__)
    return false;
#else
    return true;
#endif
}

void SetUpOkCancel(wxDialog& dialog, wxButton& ok, wxButton& cancel)
{
    if (!ok.GetContainingSizer() && !cancel.GetContainingSizer()) {
        const wxPoint okAt = ok.GetPosition(), cancelAt = cancel.GetPosition();
        if ((okAt.x > cancelAt.x) != OkAfterCancel()) {
            ok.Move(cancelAt);
            cancel.Move(okAt);
        }
        // Tab goes through them in the order they stand.
        if (OkAfterCancel())
            ok.MoveAfterInTabOrder(&cancel);
        else
            cancel.MoveAfterInTabOrder(&ok);
    }
    ok.SetDefault();
    dialog.SetAffirmativeId(ok.GetId());
    dialog.SetEscapeId(cancel.GetId());
    // Enter answers OK from anywhere but a button (where it presses that button), whether or not
    // the toolkit hands Enter in an edit to the default button.
    wxButton* okButton = &ok;
    dialog.Bind(wxEVT_CHAR_HOOK, [okButton](wxKeyEvent& event) {
        // The key's window is the one with the focus.
        wxObject* from = event.GetEventObject() ? event.GetEventObject() : wxWindow::FindFocus();
        if (!IsEnterKey(event) || dynamic_cast<wxButton*>(from) || !okButton->IsEnabled()) {
            event.Skip();
            return;
        }
        wxCommandEvent click(wxEVT_BUTTON, okButton->GetId());
        click.SetEventObject(okButton);
        okButton->GetEventHandler()->ProcessEvent(click);
    });
}
