// The light setup dialog over the real view, on the room's user light and on a ceiling lamp host
// without a light: the switch, the attenuation speed, edits and spins, cone edits of the two
// types, shadows at OK, Cancel restoring the nodes, the colour dialog and the entry function.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinbutt.h>
#include <cmath>
#include <wx/textctrl.h>
#include "CBrivaneSolidView.h"
#include "CLightSetupDialog.h"
#include "CSolidDesign.h"
#include "CSolidWnd.h"
#include "SetupDialogTestSupport.h"

namespace {

using L = CLightSetupDialog;

// The tests compare three places: the dialog's working copy in Rules().Working(), the scene nodes
// that preview it, and the stored light. Edits reach the first two at once and the stored values
// at OK, while the switch acts on the light immediately.
class LightSetupDialogTest : public SettingsDialogTest<CLightSetupDialog> {
protected:
    // Called with a light, or with null and a host that has no light yet.
    void Open(CSolidLight* light, CHost* host = nullptr)
    {
        setup = new CLightSetupDialog(dialog, View(), light, host);
        ShowBeside(*setup);
    }
    // Takes the first light without a check, so the design set up by the base fixture must have
    // one.
    CSolidLight& UserLight() const { return *design->lights[0]; }
    CHost& Host() const { return *design->TopDesign()->hosts[0]; }
};

TEST_F(LightSetupDialogTest, OpensWithTheLightsValues)
{
    ASSERT_TRUE(UserLight().lightNode);
    Open(&UserLight());
    EXPECT_EQ(U("光源设置"), setup->GetTitle());
    EXPECT_TRUE(Box(L::IDC_SWITCH).GetValue());
    EXPECT_EQ(0, ChoiceOf(L::IDC_TYPE).GetSelection());
    EXPECT_EQ(U("点光源"), ChoiceOf(L::IDC_TYPE).GetString(0));
    EXPECT_EQ(U("聚光灯"), ChoiceOf(L::IDC_TYPE).GetString(1));
    // Lengths are shown divided by 1000: a stored radius of 100000 reads 100.00.
    EXPECT_EQ("100.00", EditOf(L::IDC_RANGE).GetValue());
    EXPECT_EQ("1.40", EditOf(L::IDC_HEIGHT).GetValue());
    // A light with linear attenuation 0.002: slow, factor 2.0.
    EXPECT_EQ(U("慢"), ChoiceOf(L::IDC_SPEED).GetStringSelection());
    EXPECT_EQ("2.0", EditOf(L::IDC_FACTOR).GetValue());
    // A point light has no cone angles.
    for (int id : {L::IDC_INNER_CONE, L::IDC_OUTER_CONE}) {
        EXPECT_EQ("", EditOf(id).GetValue());
        EXPECT_FALSE(EditOf(id).IsEnabled());
    }
}

TEST_F(LightSetupDialogTest, ChangesThroughTheControls)
{
    CSolidLight& light = UserLight();
    Open(&light);
    // The cases run in order on one dialog, and each builds on the state left by the one before,
    // so they can't be reordered or run alone. The messages aren't cleared in between either: the
    // single one from "abc" is still counted in the case after it.
    const struct {
        const char* step;
        std::function<void()> act;
        std::function<bool()> holds;
    } cases[] = {
        {"fast attenuation",
         [&] { Choose(ChoiceOf(L::IDC_SPEED), 1); },
         [&] {
             // Fast moves the factor from the linear to the quadratic term. The factor 2.0 was
             // 0.002 as linear attenuation and becomes 2e-6 as quadratic, with the linear term set
             // to 0.
             return setup->Rules().Working().Attenuation.Y == 0 &&
                    std::fabs(setup->Rules().Working().Attenuation.Z - 2e-6f) < 1e-12f;
         }},
        {"abc ignored while typing",
         [&] { Type(EditOf(L::IDC_RANGE), "abc"); },
         [&] { return setup->Rules().Working().Radius == 100000 && hook.messages.empty(); }},
        {"abc reported on leaving",
         [&] { Leave(EditOf(L::IDC_RANGE), Elsewhere()); },
         [&] { return hook.messages.size() == 1 && hook.messages[0] == U("输入错误！"); }},
        {"0 is a number",
         [&] {
             // A range of 0 is accepted like any other number, so leaving the edit adds no second
             // message.
             Type(EditOf(L::IDC_RANGE), "0");
             Leave(EditOf(L::IDC_RANGE), Elsewhere());
         },
         [&] { return setup->Rules().Working().Radius == 0 && hook.messages.size() == 1; }},
        {"spot light fills the cones",
         [&] { Choose(ChoiceOf(L::IDC_TYPE), 1); },
         [&] {
             return EditOf(L::IDC_OUTER_CONE).IsEnabled() && EditOf(L::IDC_OUTER_CONE).GetValue() == "45.0" &&
                    EditOf(L::IDC_INNER_CONE).GetValue() == "0.0";
         }},
        {"outer cone spun up",
         [&] { SpinUp(SpinOf(L::IDC_OUTER_CONE_SPIN)); },
         [&] {
             // One step adds 1.0 to the 45.0 filled in by the case before.
             return EditOf(L::IDC_OUTER_CONE).GetValue() == "46.0" && setup->Rules().Working().OuterCone == 46;
         }},
        {"point light empties them",
         [&] { Choose(ChoiceOf(L::IDC_TYPE), 0); },
         [&] { return !EditOf(L::IDC_INNER_CONE).IsEnabled() && EditOf(L::IDC_INNER_CONE).GetValue().empty(); }},
        {"switched off",
         [&] { Click(Box(L::IDC_SWITCH), false); },
         [&] {
             // The switch doesn't wait for OK: the light is disabled and its node hidden at once.
             // The speed choice and the shadow box stay usable while the range is locked.
             return !light.enabled && !light.lightNode->isVisible() && !EditOf(L::IDC_RANGE).IsEnabled() &&
                    ChoiceOf(L::IDC_SPEED).IsEnabled() && Box(L::IDC_CAST_SHADOWS).IsEnabled();
         }},
    };
    for (const auto& c : cases) {
        c.act();
        EXPECT_TRUE(c.holds()) << c.step;
    }
}

TEST_F(LightSetupDialogTest, CancelAfterMovingTheHeightRestoresLightNodeAndMarker)
{
    CSolidLight& light = UserLight();
    // A copy, so it keeps the old position to compare with whatever happens to the light.
    const irr::core::vector3df stored = light.light.Position;
    Open(&light);
    const unsigned frames = View().RenderedFrames();
    for (int i = 0; i < 3; ++i)
        SpinUp(SpinOf(L::IDC_HEIGHT_SPIN));
    EXPECT_EQ("1.43", EditOf(L::IDC_HEIGHT).GetValue());
    EXPECT_EQ(frames + 3, View().RenderedFrames());
    // Three steps of 0.01 are 0.03 in the edit and 30 in the scene. A small tolerance is allowed
    // because the value passes through the decimal text.
    EXPECT_NEAR(stored.Y + 30, light.lightNode->getPosition().Y, 0.01);
    EXPECT_NEAR(stored.Y + 30, light.markerNode->getPosition().Y, 0.01);
    // Only the nodes have moved so far; the stored position is what Cancel returns them to, which
    // is why the checks after it can be exact.
    EXPECT_EQ(stored, light.light.Position);
    Press(*setup, wxID_CANCEL);
    EXPECT_EQ(stored, light.lightNode->getPosition());
    EXPECT_EQ(stored, light.markerNode->getPosition());
    EXPECT_EQ(stored, light.light.Position);
    EXPECT_TRUE(light.enabled);
}

TEST_F(LightSetupDialogTest, ShadowsOnOneLightClearTheOthersAtOk)
{
    auto other = std::make_unique<CSolidLight>(design.get());
    other->light.CastShadows = true;
    // The design takes over the light, so this plain pointer is kept to look at it later.
    CSolidLight* second = design->AddLight(std::move(other));
    CSolidLight& light = UserLight();
    Open(&light);
    Click(Box(L::IDC_CAST_SHADOWS), true);
    Type(EditOf(L::IDC_HEIGHT), "2.1");
    // OK comes straight after the typing, without leaving the edit first; the height must be taken
    // over all the same.
    Press(*setup, wxID_OK);
    EXPECT_EQ(wxID_OK, setup->GetReturnCode());
    EXPECT_TRUE(light.light.CastShadows);
    // Shadows belong to one light at a time, so OK on this light takes them from the other.
    EXPECT_FALSE(second->light.CastShadows);
    EXPECT_FLOAT_EQ(2100.0f, light.light.Position.Y);
    EXPECT_FLOAT_EQ(2100.0f, light.lightNode->getPosition().Y);
}

TEST_F(LightSetupDialogTest, TheSwitchGivesAHostItsLight)
{
    CHost& host = Host();
    // The host must start without a light, or the switch would have nothing to create.
    ASSERT_EQ(nullptr, host.light);
    Open(nullptr, &host);
    EXPECT_FALSE(Box(L::IDC_SWITCH).GetValue());
    // With no light, the controls for its values are locked, but the speed choice stays usable, as
    // it does for a light that is switched off.
    for (int id : {L::IDC_TYPE, L::IDC_COLOUR_CHOOSE, L::IDC_RANGE, L::IDC_HEIGHT, L::IDC_FACTOR})
        EXPECT_FALSE(Child(*setup, id)->IsEnabled()) << id;
    EXPECT_TRUE(ChoiceOf(L::IDC_SPEED).IsEnabled());
    EXPECT_EQ("2.30", EditOf(L::IDC_HEIGHT).GetValue());
    Click(Box(L::IDC_SWITCH), true);
    // The light and its node are made by the click itself, not at OK.
    ASSERT_NE(nullptr, host.light);
    ASSERT_NE(nullptr, host.light->lightNode);
    EXPECT_TRUE(host.light->lightNode->isVisible());
    EXPECT_TRUE(EditOf(L::IDC_HEIGHT).IsEnabled());
    SpinDown(SpinOf(L::IDC_HEIGHT_SPIN));
    // One step down from 2.30 is 2.29, or 2290 in the scene.
    EXPECT_NEAR(2290.0f, host.light->lightNode->getPosition().Y, 0.01);
    Press(*setup, wxID_CANCEL);
    // The light stays with its host, switched off, at its stored height.
    ASSERT_NE(nullptr, host.light);
    EXPECT_FALSE(host.light->enabled);
    EXPECT_FALSE(host.light->lightNode->isVisible());
    EXPECT_FLOAT_EQ(2300.0f, host.light->lightNode->getPosition().Y);
}

TEST_F(LightSetupDialogTest, ColourFromTheColourDialogShowsInTheNextFrame)
{
    CSolidLight& light = UserLight();
    Open(&light);
    View().DrawFrame();
    const wxImage before = View().LastFrame();
    hook.colour = wxColour(255, 0, 0);
    Press(*setup, L::IDC_COLOUR_CHOOSE);
    EXPECT_EQ(1, hook.colourDialogs);
    // The green part falls from 1 to 0 when white turns to red, so it shows the change where the
    // red part would not.
    EXPECT_FLOAT_EQ(0.0f, setup->Rules().Working().DiffuseColor.g);
    // No DrawFrame() in between: choosing the colour must draw the new frame itself.
    EXPECT_GT(DifferentPixels(before, View().LastFrame()), 1000);
    EXPECT_EQ(0x0000FFu, setup->Rules().SwatchColour());
    // The stored light keeps its colour until OK.
    EXPECT_FLOAT_EQ(1.0f, light.light.DiffuseColor.g);
}

TEST_F(LightSetupDialogTest, EntryFunctionRunsItModally)
{
    CSolidLight& light = UserLight();
    // Replaces the user for the modal run, so it must be set before the call and has to end the
    // dialog, here with OK.
    hook.drive = [&](wxDialog& shown) {
        Type(*ChildAs<wxTextCtrl>(shown, L::IDC_RANGE), "50");
        Press(shown, wxID_OK);
    };
    EXPECT_TRUE(RunLightSetupDialog(dialog, View(), &light, nullptr));
    EXPECT_FLOAT_EQ(50000.0f, light.light.Radius);
    hook.drive = [&](wxDialog& shown) {
        Type(*ChildAs<wxTextCtrl>(shown, L::IDC_RANGE), "20");
        Press(shown, wxID_CANCEL);
    };
    EXPECT_FALSE(RunLightSetupDialog(dialog, View(), &light, nullptr));
    // The 50000 comes from the first run; the 20 typed before Cancel would have made it 20000.
    EXPECT_FLOAT_EQ(50000.0f, light.light.Radius);
}

}  // namespace
