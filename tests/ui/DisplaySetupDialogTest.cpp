// The display settings dialog over the real view: typing, leaving, spinning, the check boxes and
// the lighting model, the colour dialog through the seam, Cancel, and the main dialog's button.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include "CBrivaneSolidView.h"
#include "CDisplaySetupDialog.h"
#include "CSolidDesign.h"
#include "CSolidWnd.h"
#include "CurrentDisplayPrefs.h"
#include "DialogIds.h"
#include "SDisplayPrefs.h"
#include "SViewState.h"
#include "CGlobeCamera.h"
#include "SetupDialogTestSupport.h"

namespace {

using D = CDisplaySetupDialog;

// Sends typing, focus changes, clicks and spins to the dialog's controls, then reads the outcome
// from the record behind CurrentDisplayPrefs() and from the view. Edits go into that shared record
// while the dialog is still open, and Cancel has to bring the old values back. A test that needs a
// special starting state writes it into the record before Open(), which takes the backup and
// builds the dialog. RenderedFrames() shows whether a change caused a redraw, LastFrame() what was
// drawn. The last test skips Open() and lets the main dialog create this one, driving it through
// the hook.
class DisplaySetupDialogTest : public SettingsDialogTest<CDisplaySetupDialog> {
protected:
    void Open()
    {
        backup = CurrentDisplayPrefs();
        setup = new CDisplaySetupDialog(dialog, View(), backup);
        ShowBeside(*setup);
    }

    // The record as it stood when Open() ran; as a fixture member it stays alive after Open()
    // returns, while the dialog is in use.
    SDisplayPrefs backup;
};

TEST_F(DisplaySetupDialogTest, OpensWithTheCurrentRecord)
{
    CurrentDisplayPrefs().roofBackSemitransparent = false;
    CurrentDisplayPrefs().eyeAboveFloor = 1.5;
    Open();
    // The fov text has one decimal and the eye height two, so 1.5 reads 1.50.
    EXPECT_EQ("72.0", EditOf(D::IDC_FOV).GetValue());
    EXPECT_FALSE(EditOf(D::IDC_FOV).IsEnabled());  // through its spin button only
    EXPECT_EQ("1.50", EditOf(D::IDC_EYE_HEIGHT).GetValue());
    EXPECT_EQ("50", EditOf(D::IDC_ROOF_BACK_ALPHA).GetValue());
    // With the box off the percentage stays readable but cannot be edited.
    EXPECT_FALSE(EditOf(D::IDC_ROOF_BACK_ALPHA).IsEnabled());
    EXPECT_TRUE(Box(D::IDC_ROOF_LIGHTING).GetValue());
    EXPECT_TRUE(ChildAs<wxRadioButton>(*setup, D::IDC_PROFESSIONAL_LIGHTING)->GetValue());
    EXPECT_EQ(U("显示设置"), setup->GetTitle());
}

TEST_F(DisplaySetupDialogTest, EyeHeightWhileTypingAndOnLeaving)
{
    Open();
    // A number above the range is held at the limit while typing, so 2.7 stores 2.6, but the
    // message waits until the field is left. Text that is no number, or too large for a double
    // like 1e999, leaves the record alone.
    const struct {
        const char* text;
        double stored;
        const char* message;  // "" for none
    } cases[] = {
        {"2.7", 2.6, "\"眼睛距地面高度\"必须大于1米和小于2.6米！"},
        {"abc", 1.35, "输入错误！"},
        {"1e999", 1.35, "输入错误！"},
        {"1.8", 1.8, ""},
    };
    for (const auto& c : cases) {
        // Starting again from 1.35 tells "left alone" apart from a value stored by the row before.
        CurrentDisplayPrefs().eyeAboveFloor = 1.35;
        hook.messages.clear();
        Type(EditOf(D::IDC_EYE_HEIGHT), c.text);
        EXPECT_DOUBLE_EQ(c.stored, CurrentDisplayPrefs().eyeAboveFloor) << c.text;
        Leave(EditOf(D::IDC_EYE_HEIGHT), Elsewhere());
        if (*c.message) {
            ASSERT_EQ(1u, hook.messages.size()) << c.text;
            EXPECT_EQ(U(c.message), hook.messages[0]);
        } else {
            EXPECT_TRUE(hook.messages.empty()) << c.text;
        }
    }
    // The first person eye follows at once.
    EXPECT_FLOAT_EQ(1800.0f, View().Walk().eye.Y);
}

TEST_F(DisplaySetupDialogTest, LeavingForCancelChecksNothing)
{
    Open();
    Type(EditOf(D::IDC_EYE_HEIGHT), "abc");
    // The same text left for another control gives an error message in the test above; here the
    // focus goes to the Cancel button.
    Leave(EditOf(D::IDC_EYE_HEIGHT), *Child(*setup, wxID_CANCEL));
    EXPECT_TRUE(hook.messages.empty());
}

TEST_F(DisplaySetupDialogTest, UncheckingTheBackFaceTransparencyMakesTheCeilingOpaqueInTheNextFrame)
{
    Open();
    EXPECT_TRUE(EditOf(D::IDC_ROOF_BACK_ALPHA).IsEnabled());
    // Half of 255 is 127.5, held as the whole number 127.
    EXPECT_EQ(127, design->TopDesign()->imageAlpha);
    // Counted after opening, so frames drawn by the dialog's start do not matter.
    const unsigned frames = View().RenderedFrames();
    Click(Box(D::IDC_ROOF_BACK_SEMITRANSPARENT), false);
    EXPECT_FALSE(EditOf(D::IDC_ROOF_BACK_ALPHA).IsEnabled());
    EXPECT_FALSE(SpinOf(D::IDC_ROOF_BACK_ALPHA_SPIN).IsEnabled());
    EXPECT_FALSE(CurrentDisplayPrefs().roofBackSemitransparent);
    // The value measures transparency, so 0 is the opaque ceiling.
    EXPECT_EQ(0, design->TopDesign()->imageAlpha);
    EXPECT_EQ(frames + 1, View().RenderedFrames());
}

TEST_F(DisplaySetupDialogTest, SpinningTheTransparencyUpAt100KeepsTheText)
{
    // From 99 the first spin reaches the limit and the second one runs into it.
    CurrentDisplayPrefs().roofBackAlphaPercent = 99;
    Open();
    SpinUp(SpinOf(D::IDC_ROOF_BACK_ALPHA_SPIN));
    EXPECT_EQ("100", EditOf(D::IDC_ROOF_BACK_ALPHA).GetValue());
    // Taken after the first spin: the one at the limit must change nothing and draw nothing.
    const unsigned frames = View().RenderedFrames();
    SpinUp(SpinOf(D::IDC_ROOF_BACK_ALPHA_SPIN));
    EXPECT_EQ("100", EditOf(D::IDC_ROOF_BACK_ALPHA).GetValue());
    EXPECT_EQ(100, CurrentDisplayPrefs().roofBackAlphaPercent);
    EXPECT_EQ(frames, View().RenderedFrames());
    SpinUp(SpinOf(D::IDC_FOV_SPIN));
    EXPECT_EQ("73.0", EditOf(D::IDC_FOV).GetValue());
    EXPECT_DOUBLE_EQ(73.0, CurrentDisplayPrefs().fov);
}

TEST_F(DisplaySetupDialogTest, CancelAfterSeveralChangesRestoresEveryField)
{
    Open();
    // A copy, because the edits below write into the very record it was taken from.
    const SDisplayPrefs before = CurrentDisplayPrefs();
    Type(EditOf(D::IDC_EYE_HEIGHT), "2");
    SpinDown(SpinOf(D::IDC_FOV_SPIN));
    Type(EditOf(D::IDC_ROOF_BACK_ALPHA), "20");
    Click(Box(D::IDC_ROOF_LIGHTING), false);
    Click(Box(D::IDC_ROOF_BACK_SEMITRANSPARENT), false);
    Click(*ChildAs<wxRadioButton>(*setup, D::IDC_SIMPLE_LIGHTING));
    Click(Box(D::IDC_VIVID_COLOURS), true);
    Press(*Child(*setup, D::IDC_AMBIENT_CHOOSE), D::IDC_AMBIENT_CHOOSE);
    // Proves that edits reached the record; otherwise the comparison after Cancel would pass
    // without anything being restored.
    EXPECT_TRUE(CurrentDisplayPrefs().simpleLighting);
    EXPECT_EQ(0x0000FFu, CurrentDisplayPrefs().ambientColor);
    Press(*setup, wxID_CANCEL);
    EXPECT_EQ(wxID_CANCEL, setup->GetReturnCode());
    EXPECT_TRUE(SameDisplayPrefs(before, CurrentDisplayPrefs()));
    EXPECT_FALSE(CurrentDisplayPrefs().simpleLighting);
    // The view has the old record again: the user's lights shine.
    for (const auto& light : design->lights)
        if (light->lightNode) {
            EXPECT_EQ(light->enabled, light->lightNode->isVisible());
        }
    EXPECT_FLOAT_EQ(1350.0f, View().Walk().eye.Y);
}

TEST_F(DisplaySetupDialogTest, MovingSettingsShowApplyAtOnceAndCancelPutsThemBack)
{
    // A room turned freely (its horizon leaning) while the upright setting was off.
    CurrentDisplayPrefs().keepRoomUpright = false;
    // The view has to take the setting before it gets the leaning orientation, since with upright
    // on it would stand the room up.
    View().ApplyDisplayPrefs(false);
    SViewState leaning;
    View().SaveViewState(leaning);
    // Half a radian about Z, some 29 degrees, moves the up vector's X to about 0.48 in size, far
    // from the 0 expected once the room is upright.
    leaning.orientation.fromAngleAxis(0.5f, irr::core::vector3df(0, 0, 1));
    View().RestoreViewState(leaning);
    View().SetWorkMode(2);
    const wxImage free = View().LastFrame();
    Open();
    const SDisplayPrefs before = CurrentDisplayPrefs();
    EXPECT_FALSE(Box(D::IDC_KEEP_ROOM_UPRIGHT).GetValue());
    EXPECT_TRUE(Box(D::IDC_PROPORTIONAL_ZOOM).GetValue());
    EXPECT_FALSE(Box(D::IDC_WALK_THROUGH_WALLS).GetValue());
    EXPECT_EQ(U("保持房间竖直"), Box(D::IDC_KEEP_ROOM_UPRIGHT).GetLabel());
    EXPECT_EQ(U("按比例缩放"), Box(D::IDC_PROPORTIONAL_ZOOM).GetLabel());
    EXPECT_EQ(U("穿墙行走"), Box(D::IDC_WALK_THROUGH_WALLS).GetLabel());

    // Upright on: the room stands up at once in the view behind the dialog.
    Click(Box(D::IDC_KEEP_ROOM_UPRIGHT), true);
    EXPECT_TRUE(CurrentDisplayPrefs().keepRoomUpright);
    irr::core::vector3df up(0, 1, 0);
    // Only X is checked: it is the sideways lean, while the room may still tip towards or away
    // from the viewer.
    CGlobeCamera::QuaternionMatrix(View().Globe().CurrentRotation()).rotateVect(up);
    EXPECT_NEAR(up.X, 0, 1e-5);
    EXPECT_GT(DifferentPixels(free, View().LastFrame()), 1000);
    Click(Box(D::IDC_PROPORTIONAL_ZOOM), false);
    Click(Box(D::IDC_WALK_THROUGH_WALLS), true);
    EXPECT_FALSE(CurrentDisplayPrefs().proportionalZoom);
    EXPECT_TRUE(CurrentDisplayPrefs().walkThroughWalls);

    Press(*setup, wxID_CANCEL);
    EXPECT_TRUE(SameDisplayPrefs(before, CurrentDisplayPrefs()));
    // The moving settings are checked by name as well, so the test does not depend on
    // SameDisplayPrefs() comparing them.
    EXPECT_FALSE(CurrentDisplayPrefs().keepRoomUpright);
    EXPECT_TRUE(CurrentDisplayPrefs().proportionalZoom);
    EXPECT_FALSE(CurrentDisplayPrefs().walkThroughWalls);
}

TEST_F(DisplaySetupDialogTest, AmbientColourFromTheColourDialogShowsInTheNextFrame)
{
    Open();
    // Gives LastFrame() a picture drawn with the settings as they are before the colour changes.
    View().DrawFrame();
    const wxImage before = View().LastFrame();
    hook.colour = wxColour(255, 0, 0);
    Press(*setup, D::IDC_AMBIENT_CHOOSE);
    EXPECT_EQ(1, hook.colourDialogs);
    // Red sits in the lowest byte, so wxColour(255, 0, 0) is stored as 0x0000FF.
    EXPECT_EQ(0x0000FFu, CurrentDisplayPrefs().ambientColor);
    const wxImage after = View().LastFrame();
    EXPECT_GT(DifferentPixels(before, after), 1000);
    // A refused colour dialog changes nothing.
    hook.cancelColour = true;
    const unsigned frames = View().RenderedFrames();
    Press(*setup, D::IDC_AMBIENT_CHOOSE);
    EXPECT_EQ(0x0000FFu, CurrentDisplayPrefs().ambientColor);
    EXPECT_EQ(frames, View().RenderedFrames());
}

TEST_F(DisplaySetupDialogTest, TheMainDialogsButtonRunsItAndFollowsTheNewRecord)
{
    CurrentDisplayPrefs().simpleLighting = true;
    // Must be set before the button is pressed: the dialog runs modally inside that Press(), which
    // returns after the dialog has closed.
    hook.drive = [&](wxDialog& shown) {
        Click(*ChildAs<wxRadioButton>(shown, D::IDC_PROFESSIONAL_LIGHTING));
        Click(*ChildAs<wxCheckBox>(shown, D::IDC_VIVID_COLOURS), true);
        Press(shown, wxID_OK);
    };
    wxButton* button = ChildAs<wxButton>(*dialog, IDC_DISPLAY_SETTINGS);
    ASSERT_TRUE(button && button->IsEnabled());
    Press(*dialog, IDC_DISPLAY_SETTINGS);
    EXPECT_FALSE(CurrentDisplayPrefs().simpleLighting);
    EXPECT_TRUE(CurrentDisplayPrefs().gammaCorrection);
    EXPECT_TRUE(ChildAs<wxCheckBox>(*dialog, IDC_SHOW_LIGHTS)->IsEnabled());
    // The main dialog's box shows the gammaCorrection field that was just switched on in the other
    // dialog.
    EXPECT_TRUE(ChildAs<wxCheckBox>(*dialog, IDC_VIVID_COLOURS)->GetValue());
}

}  // namespace
