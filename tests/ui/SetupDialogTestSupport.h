#pragma once
// What the settings dialog tests share: the real design dialog on a small furnished room (a
// ceiling lamp host, a free-standing box model, one on a wall, the default lights), drawn by
// Burning's Video; a modal hook that answers message boxes (recording their texts) and colour
// dialogs (with a given colour) and drives settings dialogs opened modally; helpers that act on
// controls the way the toolkit reports a user's action; and a screen picture for looking at.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include "ModelTestSupport.h"

class CBrivaneSolidView;
class CSolidDesign;
class CSolidFacility;
class CSolidWnd;
class wxCheckBox;
class wxChoice;
class wxDialog;
class wxRadioButton;
class wxSlider;
class wxSpinButton;
class wxTextCtrl;
class wxWindow;

class CSetupHook : public wxModalDialogHook {
public:
    CSetupHook() { Register(); }
    ~CSetupHook() override { Unregister(); }
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

    std::vector<wxString> messages;
    wxColour colour = *wxRED;   // what the colour dialog answers
    bool cancelColour = false;
    int colourDialogs = 0;
    // Drives a settings dialog shown modally (it is shown, not run); returns its end code.
    std::function<void(wxDialog&)> drive;
};

class SetupDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CSolidWnd& View() const;
    CSolidFacility& FreeFacility() const;
    CSolidFacility& WallFacility() const;
    // A settings dialog beside the view, shown (not modal) so the test can act on it.
    void ShowBeside(wxDialog& dialog);

    std::unique_ptr<CFakeModelHost> models;
    std::unique_ptr<CSolidDesign> design;
    CBrivaneSolidView* dialog = nullptr;
    CSetupHook hook;
};

// ---- Acting on controls ----
wxWindow* Child(wxWindow& parent, int id);
template <class T>
T* ChildAs(wxWindow& parent, int id)
{
    return dynamic_cast<T*>(Child(parent, id));
}
void Type(wxTextCtrl& edit, const char* utf8);  // as typed: a change event
// The focus goes from the edit to another control of the dialog; the check runs after it.
void Leave(wxTextCtrl& edit, wxWindow& to);
void SpinUp(wxSpinButton& spin);
void SpinDown(wxSpinButton& spin);
void Click(wxCheckBox& box, bool checked);
void Click(wxRadioButton& radio);
void Choose(wxChoice& choice, int index);
void Track(wxSlider& slider, int position);
void Press(wxWindow& dialog, int buttonId);

wxString U(const char* utf8);
void Pump();

// A test of one settings dialog, shown beside the view and destroyed with the fixture, with its
// controls looked up by their template ids.
template <class TDialog>
class SettingsDialogTest : public SetupDialogTest {
protected:
    void TearDown() override
    {
        if (setup)
            setup->Destroy();
        SetupDialogTest::TearDown();
    }
    wxTextCtrl& EditOf(int id) { return *ChildAs<wxTextCtrl>(*setup, id); }
    wxSpinButton& SpinOf(int id) { return *ChildAs<wxSpinButton>(*setup, id); }
    wxCheckBox& Box(int id) { return *ChildAs<wxCheckBox>(*setup, id); }
    wxChoice& ChoiceOf(int id) { return *ChildAs<wxChoice>(*setup, id); }
    // A control of the dialog other than the edits, to move the focus to.
    wxWindow& Elsewhere() { return *Child(*setup, wxID_OK); }

    TDialog* setup = nullptr;
};

// The whole screen as a picture, kept as <name>.png in $SV_DIALOG_SHOTS when that is set.
void KeepScreen(const std::string& name);
// Pixels that differ between two frames of the same size (-1 when the sizes differ).
long DifferentPixels(const wxImage& a, const wxImage& b);
