// The object properties dialog over the real view, on a free-standing box model 1000 wide, 800
// high and 500 deep and on a cabinet hanging on a wall: kept proportions, the unknown
// magnification, rotation spins, the quarter-turn list and wall distance, the brightness track
// bar with Cancel, and the entry function.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "CBrivaneSolidView.h"
#include "CCustomSceneNode.h"
#include "CSolidDesign.h"
#include "CSolidFacilitySetupDialog.h"
#include "DialogButtons.h"
#include "CSolidWnd.h"
#include "SetupDialogTestSupport.h"

namespace {

using F = CSolidFacilitySetupDialog;

class SolidFacilitySetupDialogTest : public SettingsDialogTest<CSolidFacilitySetupDialog> {
protected:
    void Open(CSolidFacility& facility)
    {
        // Created with new and not deleted here: a wx parent window destroys its children.
        setup = new CSolidFacilitySetupDialog(dialog, View(), facility);
        ShowBeside(*setup);
    }
    // The emissive colour the model node's mesh shows now.
    static unsigned Emissive(const CSolidFacility& facility)
    {
        // The cast yields null for a null node as well as for another node type, so a facility
        // without a loaded model reads 0, the same as one that does not glow.
        auto* node = dynamic_cast<CCustomSceneNode*>(facility.node);
        if (!node || !node->getModelNode() || !node->getModelNode()->getMesh())
            return 0;
        // Reads the red channel of the first mesh buffer only, which is enough to follow the
        // brightness setting.
        return node->getModelNode()->getMesh()->getMeshBuffer(0)->getMaterial().EmissiveColor.getRed();
    }
};

TEST_F(SolidFacilitySetupDialogTest, OpensWithTheFacilitysValues)
{
    CSolidFacility& box = FreeFacility();
    // Set before Open(), because the dialog takes over the facility's values when it is created.
    box.angle = 30;
    Open(box);
    EXPECT_EQ(U("物体属性"), setup->GetTitle());
    EXPECT_EQ(irr::core::vector3df(1000, 800, 500), setup->Rules().NaturalSize());
    EXPECT_EQ("1.00", EditOf(F::IDC_SCALE).GetValue());
    EXPECT_TRUE(Box(F::IDC_FINE_STEPS).GetValue());
    EXPECT_TRUE(Box(F::IDC_KEEP_PROPORTION).GetValue());
    // The edits show metres, and the axes map as width to X, height to Y and length to the depth
    // Z, so the 500 mm depth reads 0.500 as the length.
    EXPECT_EQ("0.500", EditOf(F::IDC_LENGTH).GetValue());
    EXPECT_EQ("1.000", EditOf(F::IDC_WIDTH).GetValue());
    EXPECT_EQ("0.800", EditOf(F::IDC_HEIGHT).GetValue());
    EXPECT_EQ("30.0", EditOf(F::IDC_ROTATION).GetValue());
    EXPECT_TRUE(EditOf(F::IDC_ROTATION).IsShown());
    EXPECT_FALSE(Child(*setup, F::IDC_ROTATION_LIST)->IsShown());
    EXPECT_FALSE(EditOf(F::IDC_WALL_DISTANCE).IsEnabled());
    EXPECT_EQ(U("长:"), ChildAs<wxStaticText>(*setup, F::IDC_LENGTH_LABEL)->GetLabel());
}

TEST_F(SolidFacilitySetupDialogTest, KeepProportionTypedTwoMetresWide)
{
    CSolidFacility& box = FreeFacility();
    Open(box);
    const unsigned frames = View().RenderedFrames();
    Type(EditOf(F::IDC_WIDTH), "2");
    // One typed value costs exactly one new frame, although it changes all three sizes; drawing
    // once per updated edit would fail here.
    EXPECT_EQ(frames + 1, View().RenderedFrames());
    // 2 m over the natural 1 m gives the factor 2, which takes the length from 0.5 to 1.0 and the
    // height from 0.8 to 1.6.
    EXPECT_EQ("2.00", EditOf(F::IDC_SCALE).GetValue());
    EXPECT_EQ("1.000", EditOf(F::IDC_LENGTH).GetValue());
    EXPECT_EQ("1.600", EditOf(F::IDC_HEIGHT).GetValue());
    // The edit being typed in keeps its text as entered and is not rewritten to 2.000, while the
    // other edits are reformatted.
    EXPECT_EQ("2", EditOf(F::IDC_WIDTH).GetValue());
    // The node is previewed; the facility waits for OK.
    EXPECT_EQ(irr::core::vector3df(1000, 800, 500), box.size);
    Press(*setup, wxID_OK);
    EXPECT_EQ(irr::core::vector3df(2000, 1600, 1000), box.size);
    EXPECT_DOUBLE_EQ(2.0, box.customZoom);
}

TEST_F(SolidFacilitySetupDialogTest, ProportionOffEmptiesTheMagnificationAndOkStoresMinusOne)
{
    CSolidFacility& box = FreeFacility();
    Open(box);
    Click(Box(F::IDC_KEEP_PROPORTION), false);
    Type(EditOf(F::IDC_HEIGHT), "1.2");
    // The height is now 1.5 times its natural value and the other two sizes are still at 1, so no
    // single factor describes the box. The edit goes empty, and OK stores -1 for it.
    EXPECT_EQ("", EditOf(F::IDC_SCALE).GetValue());
    EXPECT_EQ("1.000", EditOf(F::IDC_WIDTH).GetValue());
    Press(*setup, wxID_OK);
    EXPECT_DOUBLE_EQ(-1.0, box.customZoom);
    EXPECT_EQ(irr::core::vector3df(1000, 1200, 500), box.size);
}

TEST_F(SolidFacilitySetupDialogTest, TypingTheMagnificationChecksKeepProportion)
{
    Open(FreeFacility());
    Click(Box(F::IDC_KEEP_PROPORTION), false);
    Type(EditOf(F::IDC_SCALE), "1.5");
    // A magnification applies to all three sizes at once, so typing one switches the kept
    // proportions back on.
    EXPECT_TRUE(Box(F::IDC_KEEP_PROPORTION).GetValue());
    EXPECT_EQ("1.500", EditOf(F::IDC_WIDTH).GetValue());
    // With fine steps off, one spin adds 0.1 to the magnification: 1.50 becomes 1.60, and the
    // width follows to 1.600 m.
    Click(Box(F::IDC_FINE_STEPS), false);
    SpinUp(SpinOf(F::IDC_SCALE_SPIN));
    EXPECT_EQ("1.60", EditOf(F::IDC_SCALE).GetValue());
    EXPECT_EQ("1.600", EditOf(F::IDC_WIDTH).GetValue());
}

TEST_F(SolidFacilitySetupDialogTest, RotationSpunDownFromZeroShows359)
{
    CSolidFacility& box = FreeFacility();
    Open(box);
    SpinDown(SpinOf(F::IDC_ROTATION_SPIN));
    // The rotation wraps around: one degree below 0 is 359, not -1.
    EXPECT_EQ("359.0", EditOf(F::IDC_ROTATION).GetValue());
    Type(EditOf(F::IDC_ABOVE_FLOOR), "x");
    // The edit is checked when the focus leaves it, here towards the OK button, and that raises
    // the message.
    Leave(EditOf(F::IDC_ABOVE_FLOOR), *Child(*setup, wxID_OK));
    ASSERT_EQ(1u, hook.messages.size());
    EXPECT_EQ(U("输入错误！"), hook.messages[0]);
    // After the message the bad text no longer blocks OK: the rotation is stored, and the height
    // above the floor stays at its old 0.
    Press(*setup, wxID_OK);
    EXPECT_FLOAT_EQ(359.0f, box.angle);
    EXPECT_FLOAT_EQ(0.0f, box.position.Y);
}

TEST_F(SolidFacilitySetupDialogTest, WallAttachedFacilityShowsTheListAndTheWallDistance)
{
    CSolidFacility& cabinet = WallFacility();
    Open(cabinet);
    auto* list = ChildAs<wxChoice>(*setup, F::IDC_ROTATION_LIST);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->IsShown());
    EXPECT_FALSE(EditOf(F::IDC_ROTATION).IsShown());
    // The list holds quarter turns, so entry i stands for i * 90 degrees: entry 3 is 270, and
    // entry 2, chosen below, stores an angle of 180 and a wallSide of 2.
    ASSERT_EQ(4u, list->GetCount());
    EXPECT_EQ("270", list->GetString(3));
    EXPECT_EQ(0, list->GetSelection());
    EXPECT_EQ("0.0", EditOf(F::IDC_WALL_DISTANCE).GetValue());
    EXPECT_TRUE(EditOf(F::IDC_WALL_DISTANCE).IsEnabled());
    // The wall distance is in centimetres, unlike the sizes in metres: 5.0 becomes 50 mm on Z.
    Type(EditOf(F::IDC_WALL_DISTANCE), "5.0");
    Choose(*list, 2);
    Press(*setup, wxID_OK);
    EXPECT_FLOAT_EQ(50.0f, cabinet.position.Z);
    EXPECT_FLOAT_EQ(180.0f, cabinet.angle);
    EXPECT_EQ(2, cabinet.wallSide);
}

TEST_F(SolidFacilitySetupDialogTest, TrackBarAt30PreviewsTheBrightnessAndCancelRestoresIt)
{
    CSolidFacility& box = FreeFacility();
    Open(box);
    // Draws a frame first, so that LastFrame() holds the untouched scene to compare with later.
    View().DrawFrame();
    const wxImage before = View().LastFrame();
    auto* slider = ChildAs<wxSlider>(*setup, F::IDC_BRIGHTNESS);
    Track(*slider, 30);
    EXPECT_EQ("30", ChildAs<wxStaticText>(*setup, F::IDC_BRIGHTNESS_NUMBER)->GetLabel());
    // Percent is scaled to a colour byte in whole numbers: 30 * 255 / 100 is 76. The preview
    // touches the mesh only; box.emissive stays 0 until OK.
    EXPECT_EQ(30u * 255 / 100, Emissive(box));
    EXPECT_EQ(0, box.emissive);
    // A size change shows too.
    Type(EditOf(F::IDC_WIDTH), "3");
    EXPECT_GT(DifferentPixels(before, View().LastFrame()), 1000);
    Press(*setup, wxID_CANCEL);
    EXPECT_EQ(0u, Emissive(box));
    EXPECT_EQ(irr::core::vector3df(1000, 800, 500), box.size);
    // Zero differing pixels means that Cancel also drew the scene again after restoring size and
    // brightness.
    EXPECT_EQ(0, DifferentPixels(before, View().LastFrame()));
}

TEST_F(SolidFacilitySetupDialogTest, EntryFunctionRunsItModally)
{
    CSolidFacility& box = FreeFacility();
    // Has to be set before the entry function is called, since that call does not return until the
    // dialog ends. The callback works on the dialog it is handed, as setup is not set in this
    // test.
    hook.drive = [&](wxDialog& shown) {
        Type(*ChildAs<wxTextCtrl>(shown, F::IDC_ABOVE_FLOOR), "0.4");
        Press(shown, wxID_OK);
    };
    EXPECT_TRUE(RunSolidFacilitySetupDialog(dialog, View(), box));
    EXPECT_FLOAT_EQ(400.0f, box.position.Y);
}

}  // namespace

TEST_F(SolidFacilitySetupDialogTest, EnterInAnEditChecksItBeforeOk)
{
    CSolidFacility& box = FreeFacility();
    Open(box);
    // The event is handled by the dialog but names the edit as its source, as a key pressed in
    // that edit would, so the dialog can tell which edit to check before OK.
    const auto enterIn = [&](wxWindow& where) {
        wxKeyEvent press(wxEVT_CHAR_HOOK);
        press.m_keyCode = WXK_RETURN;
        press.SetEventObject(&where);
        setup->GetEventHandler()->ProcessEvent(press);
        Pump();
    };
    Type(EditOf(F::IDC_WIDTH), "1e999");
    enterIn(EditOf(F::IDC_WIDTH));
    ASSERT_EQ(1u, hook.messages.size());
    EXPECT_EQ(U("输入错误！"), hook.messages[0]);
    // Still shown: the failed check must stop Enter from going on to OK, and the facility keeps
    // its size.
    EXPECT_TRUE(setup->IsShown());
    EXPECT_EQ(irr::core::vector3df(1000, 800, 500), box.size);
    Type(EditOf(F::IDC_WIDTH), "2");
    enterIn(EditOf(F::IDC_WIDTH));
    // The count is still 1, so the corrected value passes without a second message, and the same
    // Enter closes the dialog with OK.
    EXPECT_EQ(1u, hook.messages.size());
    EXPECT_EQ(wxID_OK, setup->GetReturnCode());
    EXPECT_EQ(irr::core::vector3df(2000, 1600, 1000), box.size);
}

TEST_F(SolidFacilitySetupDialogTest, ButtonsInTheToolkitsOrderWithTheKeys)
{
    Open(FreeFacility());
    wxWindow* ok = Child(*setup, wxID_OK);
    wxWindow* cancel = Child(*setup, wxID_CANCEL);
    ASSERT_TRUE(ok && cancel);
    // Screen positions stay comparable even if the two buttons have different parents.
    EXPECT_EQ(ok->GetScreenPosition().x > cancel->GetScreenPosition().x, OkAfterCancel());
    EXPECT_EQ(setup->GetDefaultItem(), ok);
    EXPECT_EQ(setup->GetAffirmativeId(), wxID_OK);
    EXPECT_EQ(setup->GetEscapeId(), wxID_CANCEL);
}
