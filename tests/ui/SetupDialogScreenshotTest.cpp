// Each settings dialog open over the running design dialog with a change shown in the room
// behind it. With $SV_DIALOG_SHOTS set, the screen is kept as a picture per dialog there (for
// looking at the layout, the captions and the units).
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include "CBrivaneSolidView.h"
#include "CDisplaySetupDialog.h"
#include "CLightSetupDialog.h"
#include "CSolidDesign.h"
#include "CSolidFacilitySetupDialog.h"
#include "CSolidWnd.h"
#include "CurrentDisplayPrefs.h"
#include "SDisplayPrefs.h"
#include "SetupDialogTestSupport.h"

namespace {

class SetupDialogScreenshotTest : public SetupDialogTest {
protected:
    // The dialog at the right of the view, so the room stays visible at its left.
    void Place(wxDialog& setup)
    {
        const wxRect view = View().GetScreenRect();
        setup.Move(view.GetRight() - setup.GetSize().x - 8, view.GetTop() + 8);
        setup.Show();
        Pump();
    }
    wxImage Frame()
    {
        View().DrawFrame();
        return View().LastFrame();
    }
};

TEST_F(SetupDialogScreenshotTest, DisplaySettingsOverTheRoom)
{
    const wxImage before = Frame();
    const SDisplayPrefs backup = CurrentDisplayPrefs();
    auto* setup = new CDisplaySetupDialog(dialog, View(), backup);
    Place(*setup);
    hook.colour = wxColour(255, 200, 60);
    Press(*setup, CDisplaySetupDialog::IDC_AMBIENT_CHOOSE);
    Click(*ChildAs<wxRadioButton>(*setup, CDisplaySetupDialog::IDC_SIMPLE_LIGHTING));
    EXPECT_GT(DifferentPixels(before, View().LastFrame()), 1000);
    KeepScreen("display-settings");
    setup->Destroy();
}

TEST_F(SetupDialogScreenshotTest, LightSetupOverTheRoom)
{
    const wxImage before = Frame();
    CSolidLight& light = *design->lights[0];
    auto* setup = new CLightSetupDialog(dialog, View(), &light, nullptr);
    Place(*setup);
    hook.colour = wxColour(255, 60, 40);
    Press(*setup, CLightSetupDialog::IDC_COLOUR_CHOOSE);
    Type(*ChildAs<wxTextCtrl>(*setup, CLightSetupDialog::IDC_HEIGHT), "0.9");
    EXPECT_GT(DifferentPixels(before, View().LastFrame()), 1000);
    KeepScreen("light-setup");
    setup->Destroy();
}

TEST_F(SetupDialogScreenshotTest, ObjectPropertiesOverTheRoom)
{
    const wxImage before = Frame();
    auto* setup = new CSolidFacilitySetupDialog(dialog, View(), FreeFacility());
    Place(*setup);
    Type(*ChildAs<wxTextCtrl>(*setup, CSolidFacilitySetupDialog::IDC_SCALE), "1.8");
    Type(*ChildAs<wxTextCtrl>(*setup, CSolidFacilitySetupDialog::IDC_ROTATION), "35");
    Track(*ChildAs<wxSlider>(*setup, CSolidFacilitySetupDialog::IDC_BRIGHTNESS), 60);
    EXPECT_GT(DifferentPixels(before, View().LastFrame()), 1000);
    KeepScreen("object-properties");
    setup->Destroy();
}

}  // namespace
