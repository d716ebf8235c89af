#pragma once
// One button order and one keyboard in every dialog: OK and Cancel stand in the toolkit's order
// (on GTK Cancel first, then OK, as in the toolkit's own dialogs), Enter answers OK and Escape
// Cancel. Dialogs laid out by hand call it with their two buttons on the template's places; the
// sizer-built ones get the order from wxStdDialogButtonSizer and the keys from here.
class wxButton;
class wxDialog;

class wxKeyEvent;

// Return or the keypad's Enter, without modifiers.
bool IsEnterKey(const wxKeyEvent& event);

// Whether the toolkit puts the affirmative button after the negative one.
bool OkAfterCancel();

// Swaps the two buttons' places when the template's order is not the toolkit's (only for
// buttons placed by hand), makes OK the default button and sets the dialog's affirmative and
// escape ids to theirs.
void SetUpOkCancel(wxDialog& dialog, wxButton& ok, wxButton& cancel);
