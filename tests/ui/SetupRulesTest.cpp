// The rules of the three settings dialogs without their windows: what is stored while typing and
// when an edit is left, the spin steps and their conditions, OK and Cancel, and one frame for
// each change that changes something (a recording view counts them).
#include <climits>
#include <cstdlib>
#include <cmath>
#include <gtest/gtest.h>
#include "CDisplaySetup.h"
#include "CLightSetup.h"
#include "CSolidDesign.h"
#include "CSolidFacilitySetup.h"
#include "CurrentDisplayPrefs.h"
#include "DesignReader.h"
#include "ISetupView.h"
#include "SDisplayPrefs.h"
#include "UiTestCatalog.h"

namespace {

// Stands in for the drawn view so that the rules run without a window. ApplyDisplayPrefs counts as
// an application and as a frame, DrawFrame as a frame only, so frames minus applied is the number
// of plain redraws. The fixtures below hand one of these to the rules object under test and
// compare its counters before and after a call.
class CRecordingView : public ISetupView {
public:
    void ApplyDisplayPrefs() override
    {
        ++applied;
        ++frames;
    }
    void DrawFrame() override { ++frames; }
    // There is no scene here, so the rules have to do their storing and counting without any scene
    // manager to reach nodes through.
    irr::scene::ISceneManager* SceneManager() const override { return nullptr; }
    int applied = 0;
    int frames = 0;
};

// Compared character for character with what EditLeft returns. The light and facility rules answer
// every refused entry with this one text, while the display rules keep it for text that is not a
// usable number and give each field its own range message.
const char* const kInvalid = "输入错误！";
const char* const kEyeRange = "\"眼睛距地面高度\"必须大于1米和小于2.6米！";
const char* const kFovRange = "\"视角\"必须大于30度和小于120度！";
const char* const kAlphaRange = "\"透明度\"必须在0和100之间！";

// Empties the queue of texts the rules want written into edits and returns the one meant for the
// given edit. Rewrites for other edits are dropped by the same call, so a test that needs several
// of them calls Take itself. An empty result is ambiguous: the edit may have been blanked or not
// written at all, and only found tells the two apart.
std::string RewriteOf(CEditRewrites& rewrites, int edit, bool* found = nullptr)
{
    std::string text;
    bool seen = false;
    // The loop runs to the end without stopping at a match, so when an edit was queued twice the
    // later text wins, as it would on the screen.
    for (const auto& [e, t] : rewrites.Take())
        if (e == edit) {
            text = t;
            seen = true;
        }
    if (found)
        *found = seen;
    return text;
}

// ---- Display settings ----

class DisplaySetupRules : public ::testing::Test {
protected:
    // The rules work directly on this record, which is why tests may set a field here and see it
    // at once in the rules' texts and spins. Members are built in declaration order, so the record
    // and the view must stay above the rules that are constructed from them.
    SDisplayPrefs prefs;
    CRecordingView view;
    // The second argument is a separate copy, taken while the record still has its defaults. It is
    // what Cancel puts back, whatever a test writes into prefs afterwards.
    CDisplaySetup rules{prefs, SDisplayPrefs(prefs), view};
};

TEST_F(DisplaySetupRules, InitialTextsAndFormats)
{
    prefs.fov = 72;
    prefs.eyeAboveFloor = 1.355;
    prefs.roofBackAlphaPercent = 50;
    EXPECT_EQ("72.0", rules.InitialText(CDisplaySetup::EDIT_FOV));
    // 1.355 has no exact binary form, so two decimals may come out as 1.35 or 1.36. Only the first
    // three characters are taken from the result, and both roundings pass.
    EXPECT_EQ("1.35", rules.InitialText(CDisplaySetup::EDIT_EYE_HEIGHT).substr(0, 3) + "5");
    EXPECT_EQ("50", rules.InitialText(CDisplaySetup::EDIT_BACK_ALPHA));
}

TEST_F(DisplaySetupRules, TypingStoresClampedValuesAndLeavingReportsTheField)
{
    // Storing and reporting are separate: EditChanged clamps at once and silently, and EditLeft
    // judges the text itself. So 2.7 is stored as 2.6 and still gives the range message on
    // leaving. The bounds themselves pass without a message, spaces around a number are ignored,
    // and a percentage loses its fraction, 33.9 becoming 33.
    const struct {
        CDisplaySetup::EEdit edit;
        const char* text;
        double stored;  // NAN: unchanged
        const char* message;
    } cases[] = {
        {CDisplaySetup::EDIT_EYE_HEIGHT, "2.7", 2.6, kEyeRange},
        {CDisplaySetup::EDIT_EYE_HEIGHT, "0.5", 1.0, kEyeRange},
        {CDisplaySetup::EDIT_EYE_HEIGHT, " 2.6 ", 2.6, ""},
        {CDisplaySetup::EDIT_EYE_HEIGHT, "1", 1.0, ""},
        {CDisplaySetup::EDIT_EYE_HEIGHT, "abc", NAN, kInvalid},
        {CDisplaySetup::EDIT_EYE_HEIGHT, "1e999", NAN, kInvalid},
        {CDisplaySetup::EDIT_EYE_HEIGHT, "", NAN, kInvalid},
        {CDisplaySetup::EDIT_FOV, "121", 120, kFovRange},
        {CDisplaySetup::EDIT_FOV, "30", 30, ""},
        {CDisplaySetup::EDIT_FOV, "29.9", 30, kFovRange},
        {CDisplaySetup::EDIT_BACK_ALPHA, "100", 100, ""},
        {CDisplaySetup::EDIT_BACK_ALPHA, "101", 100, kAlphaRange},
        {CDisplaySetup::EDIT_BACK_ALPHA, "-1", 0, kAlphaRange},
        {CDisplaySetup::EDIT_BACK_ALPHA, "33.9", 33, ""},
    };
    for (const auto& c : cases) {
        // Assigns into the record the rules already refer to, so each case starts from the
        // defaults and an unchanged value cannot be a leftover of the case before.
        prefs = SDisplayPrefs();
        const SDisplayPrefs before = prefs;
        // Reads the field that belongs to the case's edit, widened to double so that the
        // whole-number percentage can share the comparisons with the other two.
        const auto stored = [&] {
            return c.edit == CDisplaySetup::EDIT_FOV         ? prefs.fov
                   : c.edit == CDisplaySetup::EDIT_EYE_HEIGHT ? prefs.eyeAboveFloor
                                                               : double(prefs.roofBackAlphaPercent);
        };
        const double old = stored();
        rules.EditChanged(c.edit, c.text);
        // NAN compares unequal even to itself, so the marker for an unchanged value has to be
        // recognised with isnan before any comparison.
        if (std::isnan(c.stored))
            EXPECT_EQ(old, stored()) << c.text;
        else
            EXPECT_DOUBLE_EQ(c.stored, stored()) << c.text;
        EXPECT_EQ(c.message, rules.EditLeft(c.edit, c.text)) << c.text;
        EXPECT_EQ(before.simpleLighting, prefs.simpleLighting);
    }
}

TEST_F(DisplaySetupRules, OneFrameForEachChangeThatChangesSomething)
{
    // The text is out of range but clamps to 2.6, which differs from the default and so is
    // applied. The next two texts parse to that same 2.6 and count as no change, because values
    // are compared and not texts.
    rules.EditChanged(CDisplaySetup::EDIT_EYE_HEIGHT, "2.7");
    EXPECT_EQ(1, view.applied);
    rules.EditChanged(CDisplaySetup::EDIT_EYE_HEIGHT, "2.60");  // the same value
    rules.EditChanged(CDisplaySetup::EDIT_EYE_HEIGHT, " 2.6000");  // not a change either
    rules.EditChanged(CDisplaySetup::EDIT_EYE_HEIGHT, "2.a");   // not a number
    EXPECT_EQ(1, view.applied);
    rules.SetRoofUseLighting(prefs.roofUseLighting);
    EXPECT_EQ(1, view.applied);
    // Semitransparency is on by default, so switching it off is a real change, and it also
    // disables the percentage edit.
    rules.SetRoofBackSemitransparent(false);
    EXPECT_FALSE(rules.BackAlphaEditEnabled());
    EXPECT_EQ(2, view.applied);
    // Vivid colours only need a new frame, not the preferences applied.
    rules.SetGammaCorrection(true);
    EXPECT_EQ(2, view.applied);
    EXPECT_EQ(3, view.frames);
    rules.SetAmbientColour(0x0000FF);
    EXPECT_EQ(0x0000FFu, prefs.ambientColor);
    EXPECT_EQ(3, view.applied);
}

TEST_F(DisplaySetupRules, MovingSettingsApplyOnceWhenTheyChange)
{
    // Pairs each setter with the flag it must change, as member pointers, so the three switches go
    // through the same checks. A further switch of this kind needs only another row.
    struct Case {
        void (CDisplaySetup::*set)(bool);
        bool SDisplayPrefs::*flag;
    } cases[] = {{&CDisplaySetup::SetKeepRoomUpright, &SDisplayPrefs::keepRoomUpright},
                 {&CDisplaySetup::SetProportionalZoom, &SDisplayPrefs::proportionalZoom},
                 {&CDisplaySetup::SetWalkThroughWalls, &SDisplayPrefs::walkThroughWalls}};
    for (const Case& c : cases) {
        // The view is shared by all rows and its counter keeps growing, so each row measures from
        // the count at its own start.
        const int applied = view.applied;
        const bool was = prefs.*c.flag;
        (rules.*c.set)(was);  // no change, no frame
        EXPECT_EQ(applied, view.applied);
        (rules.*c.set)(!was);
        EXPECT_EQ(!was, prefs.*c.flag);
        EXPECT_EQ(applied + 1, view.applied);
    }
}

TEST_F(DisplaySetupRules, SpinSteps)
{
    prefs.roofBackAlphaPercent = 100;
    rules.Spin(CDisplaySetup::EDIT_BACK_ALPHA, +1);
    // Starts as true so that the check below proves the helper found nothing, and not merely that
    // the variable was never touched.
    bool written = true;
    RewriteOf(rules.Rewrites(), CDisplaySetup::EDIT_BACK_ALPHA, &written);
    EXPECT_FALSE(written);
    EXPECT_EQ(100, prefs.roofBackAlphaPercent);
    EXPECT_EQ(0, view.frames);
    rules.Spin(CDisplaySetup::EDIT_BACK_ALPHA, -1);
    EXPECT_EQ("99", RewriteOf(rules.Rewrites(), CDisplaySetup::EDIT_BACK_ALPHA));
    EXPECT_EQ(99, prefs.roofBackAlphaPercent);
    // A saved percentage far outside 0 to 100 steps from the nearest end.
    const struct {
        // The saved value has to be brought into 0 to 100 before the step: INT_MAX becomes 100 and
        // then 99, INT_MIN becomes 0 and then 1. Stepping the raw number outwards would overflow
        // an int. A null text marks a step away from the range, which does nothing.
        int saved, direction;
        const char* text;
    } outside[] = {{INT_MAX, -1, "99"}, {INT_MIN, +1, "1"}, {INT_MAX, +1, nullptr}, {INT_MIN, -1, nullptr}};
    for (const auto& c : outside) {
        SCOPED_TRACE(c.saved);
        prefs.roofBackAlphaPercent = c.saved;
        // Shown as the view uses it, not as the number saved.
        EXPECT_EQ(c.saved > 0 ? "100" : "0", rules.InitialText(CDisplaySetup::EDIT_BACK_ALPHA));
        rules.Spin(CDisplaySetup::EDIT_BACK_ALPHA, c.direction);
        if (c.text) {
            EXPECT_EQ(c.text, RewriteOf(rules.Rewrites(), CDisplaySetup::EDIT_BACK_ALPHA));
            EXPECT_EQ(std::atoi(c.text), prefs.roofBackAlphaPercent);
        } else {
            // A step that is refused does not tidy the record either: the out-of-range number
            // stays as it was saved, although the edit shows 100 or 0.
            EXPECT_EQ(c.saved, prefs.roofBackAlphaPercent);
        }
    }
    prefs.roofBackAlphaPercent = 99;

    // The field of view text may pass the bound; the stored value does not.
    prefs.fov = 120;
    // Unlike the percentage, this spin still writes its text at the limit: 120 plus 1 is shown as
    // 121.0 while the record is clamped back to 120.
    rules.Spin(CDisplaySetup::EDIT_FOV, +1);
    EXPECT_EQ("121.0", RewriteOf(rules.Rewrites(), CDisplaySetup::EDIT_FOV));
    EXPECT_EQ(120, prefs.fov);

    prefs.eyeAboveFloor = 1.35;
    rules.Spin(CDisplaySetup::EDIT_EYE_HEIGHT, +1);
    EXPECT_EQ("1.36", RewriteOf(rules.Rewrites(), CDisplaySetup::EDIT_EYE_HEIGHT));
    EXPECT_DOUBLE_EQ(1.36, prefs.eyeAboveFloor);
}

TEST_F(DisplaySetupRules, CancelRestoresTheWholeRecord)
{
    // Equal to the copy the rules took when they were built, since nothing has changed the record
    // yet. It must be a copy, because prefs itself is edited below.
    const SDisplayPrefs backup = prefs;
    rules.EditChanged(CDisplaySetup::EDIT_FOV, "90");
    rules.EditChanged(CDisplaySetup::EDIT_EYE_HEIGHT, "2");
    rules.EditChanged(CDisplaySetup::EDIT_BACK_ALPHA, "10");
    rules.SetRoofUseLighting(false);
    rules.SetRoofBackSemitransparent(false);
    rules.SetSimpleLighting(!backup.simpleLighting);
    rules.SetGammaCorrection(true);
    rules.SetAmbientColour(0x123456);
    rules.SetKeepRoomUpright(!backup.keepRoomUpright);
    rules.SetProportionalZoom(!backup.proportionalZoom);
    rules.SetWalkThroughWalls(!backup.walkThroughWalls);
    // Taken after all the edits, so the last check shows that Cancel restores the record in one go
    // with a single application, not one for each field.
    const int applied = view.applied;
    rules.Cancel();
    EXPECT_TRUE(SameDisplayPrefs(backup, prefs));
    EXPECT_EQ(applied + 1, view.applied);
}

// ---- Light setup ----

class LightSetupRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The catalogue is filled before the design text is read and emptied only after the design
        // is gone, so the design never outlives the catalogue it was read with.
        PourUiTestCatalog({});
        design = ReadDesignUtf8("<design _ag=\"600\" _af=\"600\" _am=\"0,0 4200,0 4200,3000 0,3000\">"
                                "<_ao><h _b3=\"301\" _at=\"1\" _au=\"1\" _df=\"5\"/></_ao></design>");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // hosts[0] without checking it again. TearDown still runs and cleans up.
        ASSERT_TRUE(design && design->TopDesign());
        ASSERT_EQ(1u, design->TopDesign()->hosts.size());
        ASSERT_FALSE(design->lights.empty());
        CurrentDisplayPrefs().simpleLighting = false;
    }
    void TearDown() override
    {
        design.reset();
        ClearUiTestCatalog();
        // These preferences are shared by the whole process. Putting the defaults back keeps a
        // test that turns simple lighting on from changing the ones that run after it.
        CurrentDisplayPrefs() = SDisplayPrefs();
    }
    // Adds a light whose numbers give round texts in the dialog: a radius of 100000 mm reads
    // 100.00 m, a Y of 2000 mm reads 2.00 m and a linear attenuation of 0.002 reads as factor 2.0.
    // The design owns the light; the returned pointer is good until the light is deleted or the
    // design is reset.
    CSolidLight* UserLight(bool shadows)
    {
        auto light = std::make_unique<CSolidLight>(design.get());
        light->light.CastShadows = shadows;
        light->light.Radius = 100000;
        light->light.Attenuation = irr::core::vector3df(0, 0.002f, 0);
        light->light.Position = irr::core::vector3df(1000, 2000, 1000);
        return design->AddLight(std::move(light));
    }
    CHost& Host() { return *design->TopDesign()->hosts[0]; }

    std::unique_ptr<CSolidDesign> design;
    CRecordingView view;
};

// The speed decides which part of the attenuation carries the factor. Slow puts factor / 1000 in
// the linear part Y, fast puts factor / 1000000 in the quadratic part Z, and the other part
// becomes 0. Factor 2 is therefore 0.002 in Y or 0.000002 in Z.
TEST_F(LightSetupRules, SlowAttenuationOfFactorTwoTurnsFast)
{
    CLightSetup rules(view, *design, UserLight(false), nullptr);
    EXPECT_EQ(CLightSetup::SPEED_SLOW, rules.SpeedIndex());
    EXPECT_EQ("2.0", rules.InitialText(CLightSetup::EDIT_FACTOR));
    EXPECT_EQ("100.00", rules.InitialText(CLightSetup::EDIT_RANGE));
    EXPECT_EQ("2.00", rules.InitialText(CLightSetup::EDIT_HEIGHT));
    rules.SetSpeed(CLightSetup::SPEED_FAST);
    EXPECT_FLOAT_EQ(0.0f, rules.Working().Attenuation.Y);
    EXPECT_FLOAT_EQ(2.0f / 1000000, rules.Working().Attenuation.Z);
    EXPECT_EQ(1, view.frames);
    // Back to slow with a factor typed meanwhile.
    rules.EditChanged(CLightSetup::EDIT_FACTOR, "3");
    rules.SetSpeed(CLightSetup::SPEED_SLOW);
    EXPECT_FLOAT_EQ(0.003f, rules.Working().Attenuation.Y);
    EXPECT_FLOAT_EQ(0.0f, rules.Working().Attenuation.Z);
}

TEST_F(LightSetupRules, QuadraticAttenuationOpensFast)
{
    CSolidLight* light = UserLight(false);
    // With only the quadratic part set the rules must recognise the fast speed by themselves, and
    // 0.000005 times 1000000 gives back factor 5.0.
    light->light.Attenuation = irr::core::vector3df(0, 0, 0.000005f);
    CLightSetup rules(view, *design, light, nullptr);
    EXPECT_EQ(CLightSetup::SPEED_FAST, rules.SpeedIndex());
    EXPECT_EQ("5.0", rules.InitialText(CLightSetup::EDIT_FACTOR));
}

TEST_F(LightSetupRules, EditsStoreValidNumbersOnlyAndReportOnLeaving)
{
    CLightSetup rules(view, *design, UserLight(false), nullptr);
    // The checks take valid to mean that the working light changed and one frame was drawn. A
    // valid row must therefore differ from the value held at that moment: range 100 to 0, height 2
    // to 1.5, outer cone 45 to 30. Repeating a current value would fail although the rules accept
    // it.
    const struct {
        CLightSetup::EEdit edit;
        const char* text;
        bool valid;
    } cases[] = {
        {CLightSetup::EDIT_RANGE, "abc", false}, {CLightSetup::EDIT_RANGE, "0", true},
        {CLightSetup::EDIT_RANGE, "1e999", false}, {CLightSetup::EDIT_HEIGHT, " 1.5\t", true},
        {CLightSetup::EDIT_OUTER_CONE, "-30", false}, {CLightSetup::EDIT_OUTER_CONE, "30", true},
        {CLightSetup::EDIT_FACTOR, "", false},
        // Finite as a double, infinite as the light's float in millimetres.
        {CLightSetup::EDIT_RANGE, "1e300", false}, {CLightSetup::EDIT_INNER_CONE, "1e39", false},
    };
    for (const auto& c : cases) {
        const irr::video::SLight before = rules.Working();
        const int frames = view.frames;
        rules.EditChanged(c.edit, c.text);
        EXPECT_EQ(c.valid, !SameLightData(before, rules.Working())) << c.text;
        EXPECT_EQ(c.valid ? frames + 1 : frames, view.frames) << c.text;
        EXPECT_EQ(c.valid ? "" : kInvalid, rules.EditLeft(c.edit, c.text)) << c.text;
    }
    // Refused entries follow the accepted ones in the table, so these values also show that a bad
    // text does not disturb what was stored earlier.
    EXPECT_FLOAT_EQ(0.0f, rules.Working().Radius);
    EXPECT_FLOAT_EQ(1500.0f, rules.Working().Position.Y);
    EXPECT_FLOAT_EQ(30.0f, rules.Working().OuterCone);
}

TEST_F(LightSetupRules, SpinStepsWriteTheEditAndStore)
{
    CLightSetup rules(view, *design, UserLight(false), nullptr);
    // One step is 0.01 m for range and height, 0.1 for the factor and 1 degree for the cones. The
    // cone steps start from the working light's 45 and 0 even though a point light shows blank
    // cone edits.
    const struct {
        CLightSetup::EEdit edit;
        int direction;
        const char* text;
    } cases[] = {
        {CLightSetup::EDIT_RANGE, +1, "100.01"}, {CLightSetup::EDIT_HEIGHT, -1, "1.99"},
        {CLightSetup::EDIT_FACTOR, +1, "2.1"},   {CLightSetup::EDIT_OUTER_CONE, +1, "46.0"},
        {CLightSetup::EDIT_INNER_CONE, +1, "1.0"},
    };
    for (const auto& c : cases) {
        rules.Spin(c.edit, c.direction);
        EXPECT_EQ(c.text, RewriteOf(rules.Rewrites(), c.edit));
    }
    // Compared with a tolerance, because the step is computed in the units of the edit and ends up
    // as a float in the light.
    EXPECT_NEAR(1990.0f, rules.Working().Position.Y, 0.01);
    EXPECT_NEAR(0.0021f, rules.Working().Attenuation.Y, 1e-7);
    EXPECT_EQ(5, view.frames);
}

TEST_F(LightSetupRules, PointLightsHaveNoConesSpotLightsShowThem)
{
    CSolidLight* light = UserLight(false);
    CLightSetup rules(view, *design, light, nullptr);
    EXPECT_EQ(CLightSetup::TYPE_POINT, rules.TypeIndex());
    EXPECT_EQ("", rules.InitialText(CLightSetup::EDIT_INNER_CONE));
    EXPECT_EQ("", rules.InitialText(CLightSetup::EDIT_OUTER_CONE));
    EXPECT_FALSE(rules.ConesEnabled());
    rules.SetType(CLightSetup::TYPE_SPOT);
    EXPECT_TRUE(rules.ConesEnabled());
    // Kept in a variable because taking empties the queue. The order matters to the two checks
    // below: inner cone first, then outer.
    const auto rewrites = rules.Rewrites().Take();
    ASSERT_EQ(2u, rewrites.size());
    EXPECT_EQ("0.0", rewrites[0].second);
    EXPECT_EQ("45.0", rewrites[1].second);
    EXPECT_EQ(irr::video::ELT_SPOT, rules.Working().Type);
    rules.SetType(CLightSetup::TYPE_POINT);
    EXPECT_EQ("", RewriteOf(rules.Rewrites(), CLightSetup::EDIT_OUTER_CONE));
    EXPECT_EQ(irr::video::ELT_POINT, rules.Working().Type);
}

TEST_F(LightSetupRules, ShadowsOnOneLightClearTheOthersAtOk)
{
    // Two lights cast shadows from the start, which is more than the dialog would leave, so the
    // test shows that every other light is cleared and not just the first one found.
    CSolidLight* first = UserLight(true);
    CSolidLight* second = UserLight(true);
    CSolidLight* edited = UserLight(false);
    CLightSetup rules(view, *design, edited, nullptr);
    rules.EditChanged(CLightSetup::EDIT_HEIGHT, "1.2");
    // Edits go to a working copy that the preview uses. The light in the design keeps its old
    // height of 2000 mm until Ok copies the working values over.
    EXPECT_FLOAT_EQ(2000.0f, edited->light.Position.Y);  // stored only at OK
    rules.Ok(true);
    EXPECT_FALSE(first->light.CastShadows);
    EXPECT_FALSE(second->light.CastShadows);
    EXPECT_TRUE(edited->light.CastShadows);
    EXPECT_FLOAT_EQ(1200.0f, edited->light.Position.Y);
    int casting = 0;
    // Goes through all lights of the design, the default ones included, so the total of 1 covers
    // lights that the test holds no pointer to.
    for (const auto& light : design->lights)
        casting += light->light.CastShadows;
    EXPECT_EQ(1, casting);

    // Without shadows the others keep theirs.
    first->light.CastShadows = true;
    CLightSetup again(view, *design, edited, nullptr);
    again.Ok(false);
    EXPECT_TRUE(first->light.CastShadows);
    EXPECT_FALSE(edited->light.CastShadows);
}

TEST_F(LightSetupRules, CancelKeepsTheStoredLightAndTheSwitch)
{
    CSolidLight* light = UserLight(false);
    const irr::video::SLight stored = light->light;
    CLightSetup rules(view, *design, light, nullptr);
    EXPECT_TRUE(rules.SwitchedOn());
    // Makes the working copy differ from the stored light, so that the comparison after Cancel has
    // something to prove.
    rules.Spin(CLightSetup::EDIT_HEIGHT, +1);
    rules.Switch(false);
    // The switch acts on the light in the design at once, unlike the edited values, and so Cancel
    // has to put the flag back explicitly.
    EXPECT_FALSE(light->enabled);
    rules.Cancel();
    EXPECT_TRUE(SameLightData(stored, light->light));
    EXPECT_TRUE(light->enabled);
}

TEST_F(LightSetupRules, SwitchInSimpleLightingKeepsTheLightEnabledFlag)
{
    // In simple lighting every user light is dark; opening and cancelling must not switch the
    // light off for professional lighting.
    CurrentDisplayPrefs().simpleLighting = true;
    CSolidLight* light = UserLight(false);
    CLightSetup rules(view, *design, light, nullptr);
    // The switch shows the light's own enabled flag, not whether the light is lit in the current
    // mode.
    EXPECT_TRUE(rules.SwitchedOn());
    rules.Cancel();
    EXPECT_TRUE(light->enabled);
}

TEST_F(LightSetupRules, HostWithoutLightGetsOneFromTheSwitch)
{
    CHost& host = Host();
    ASSERT_EQ(nullptr, host.light);
    // With a host and no light the dialog opens on default values. The first Switch(true) creates
    // the light, gives it to the design and links it to the host, and only then does editing
    // become possible.
    CLightSetup rules(view, *design, nullptr, &host);
    EXPECT_FALSE(rules.SwitchedOn());
    EXPECT_FALSE(rules.EditingEnabled());
    EXPECT_EQ("2.30", rules.InitialText(CLightSetup::EDIT_HEIGHT));
    EXPECT_EQ("100.00", rules.InitialText(CLightSetup::EDIT_RANGE));
    // Without a light nothing is previewed.
    rules.SetSpeed(CLightSetup::SPEED_FAST);
    EXPECT_EQ(0, view.frames);
    const size_t lights = design->lights.size();
    rules.Switch(true);
    ASSERT_NE(nullptr, host.light);
    // The light hangs on three places after this: the design's list owns it, while the host and
    // the rules only point to it.
    EXPECT_EQ(host.light, rules.Light());
    EXPECT_EQ(lights + 1, design->lights.size());
    EXPECT_TRUE(host.light->enabled);
    EXPECT_TRUE(rules.EditingEnabled());
    EXPECT_EQ(1, view.frames);
    // The attenuation chosen before there was a light stays chosen.
    EXPECT_FLOAT_EQ(2.0f / 1000000, rules.Working().Attenuation.Z);
    // Cancel: the light stays with its host, switched off.
    rules.Cancel();
    // Cancel does not take back the creation. The new light is still the last in the design's
    // list, and being switched off is what stands for the former state.
    EXPECT_EQ(host.light, design->lights.back().get());
    EXPECT_FALSE(host.light->enabled);
}

// The rules hold a plain pointer, which dangles once the design has deleted the light. Each call
// below, Ok and Cancel included, must find that the light is gone before using the pointer; no
// frame drawn is the visible sign of that.
TEST_F(LightSetupRules, NoPreviewIntoALightTheDesignNoLongerHas)
{
    CSolidLight* light = UserLight(false);
    CLightSetup rules(view, *design, light, nullptr);
    design->DeleteLight(light);
    rules.EditChanged(CLightSetup::EDIT_HEIGHT, "1");
    rules.SetColour(0x0000FF);
    rules.Switch(false);
    rules.Ok(true);
    rules.Cancel();
    EXPECT_EQ(0, view.frames);
}

TEST_F(LightSetupRules, SwatchColourAndChosenColour)
{
    CSolidLight* light = UserLight(false);
    light->light.DiffuseColor = irr::video::SColorf(1.0f, 0.5f, 0.25f, 1.0f);
    CLightSetup rules(view, *design, light, nullptr);
    // The colour is packed with red in the lowest byte, and fractions are cut: 1.0 gives FF, 0.5
    // gives 127.5 and so 7F, 0.25 gives 63.75 and so 3F. In the same order 0x0000FF below is pure
    // red.
    EXPECT_EQ(0x3F7FFFu, rules.SwatchColour());
    rules.SetColour(0x0000FF);
    EXPECT_FLOAT_EQ(1.0f, rules.Working().DiffuseColor.r);
    EXPECT_FLOAT_EQ(0.0f, rules.Working().DiffuseColor.g);
    EXPECT_FLOAT_EQ(1.0f, rules.Working().DiffuseColor.a);
    EXPECT_EQ(1, view.frames);
    rules.SetColour(0x0000FF);  // the same colour again
    EXPECT_EQ(1, view.frames);
}

// ---- Object properties ----

class FacilitySetupRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        PourUiTestCatalog({});
        design = ReadDesignUtf8("<design _ag=\"600\" _af=\"600\" _am=\"0,0 4200,0 4200,3000 0,3000\"/>");
        // Facility takes walls[0] for wall-mounted objects, so a design without walls has to stop
        // the test here.
        ASSERT_TRUE(design && !design->walls.empty());
        type.model = &model;
    }
    void TearDown() override
    {
        design.reset();
        ClearUiTestCatalog();
    }
    // Builds a facility and gives it to the design. A customZoom of -1 stands for an unknown
    // magnification. On a wall, position.Z is the distance from it, so 20 mm is shown as 2.0 cm.
    // The reference stays valid when more facilities are added, because the list holds pointers
    // and the object itself does not move.
    CSolidFacility& Facility(double customZoom, bool onWall = false)
    {
        auto f = std::make_unique<CSolidFacility>(design.get());
        f->type = &type;
        f->size = {1000, 800, 500};
        f->position = {2000, 0, 1500};
        f->customZoom = customZoom;
        f->emissive = 10;
        if (onWall) {
            f->wall = design->walls[0].get();
            f->wallSide = 0;
            f->position = {1000, 900, 20};
        }
        design->SetUpFacility(*f);
        design->facilities.push_back(std::move(f));
        return *design->facilities.back();
    }

    // Must stay above model, whose initialiser reads it. Being in millimetres and equal to the
    // size Facility sets, it makes magnification 1 the true one.
    const float natural[3] = {1000, 800, 500};  // wide, high, deep
    CFacilityModel model{1, "m", 1, 0, 0, nullptr, 0, 0, 0, nullptr, 0, 1.0, nullptr, 1.0, 1.0, natural, false};
    CFacilityType type{2, "t", 2, 0, 1};
    std::unique_ptr<CSolidDesign> design;
    CRecordingView view;
};

TEST_F(FacilitySetupRules, InitialTexts)
{
    CSolidFacility& f = Facility(1.0);
    f.angle = 45;
    CSolidFacilitySetup rules(view, f);
    EXPECT_EQ("1.00", rules.InitialText(CSolidFacilitySetup::EDIT_SCALE));
    EXPECT_TRUE(rules.KeepProportion());
    EXPECT_TRUE(rules.FineSteps());
    // Length is the depth Z, width is X and height is Y, so the edits do not follow the order of
    // the vector's components.
    EXPECT_EQ("0.500", rules.InitialText(CSolidFacilitySetup::EDIT_LENGTH));
    EXPECT_EQ("1.000", rules.InitialText(CSolidFacilitySetup::EDIT_WIDTH));
    EXPECT_EQ("0.800", rules.InitialText(CSolidFacilitySetup::EDIT_HEIGHT));
    EXPECT_EQ("45.0", rules.InitialText(CSolidFacilitySetup::EDIT_ROTATION));
    EXPECT_EQ("0.000", rules.InitialText(CSolidFacilitySetup::EDIT_ABOVE_FLOOR));
    EXPECT_EQ("", rules.InitialText(CSolidFacilitySetup::EDIT_WALL_DISTANCE));
    EXPECT_FALSE(rules.AttachedToWall());
    EXPECT_FALSE(rules.Thick());
    EXPECT_EQ(10, rules.Brightness());

    CSolidFacilitySetup unknown(view, Facility(-1));
    EXPECT_EQ("", unknown.InitialText(CSolidFacilitySetup::EDIT_SCALE));
    EXPECT_FALSE(unknown.KeepProportion());
    EXPECT_TRUE(unknown.ScaleUnknown());

    // All facilities of the fixture share this one type, so the change reaches each of them; the
    // rules asked for Thick are built after it.
    type.kindKey = 5;
    CSolidFacilitySetup door(view, Facility(1));
    EXPECT_TRUE(door.Thick());
}

TEST_F(FacilitySetupRules, KeepProportionFromTheModelSize)
{
    CSolidFacility& f = Facility(1.0);
    CSolidFacilitySetup rules(view, f);
    // The factor comes from the model: 2 m over a width of 1000 mm is 2, and that times 800 and
    // 500 gives the other two sides.
    rules.EditChanged(CSolidFacilitySetup::EDIT_WIDTH, "2");
    EXPECT_EQ(irr::core::vector3df(2000, 1600, 1000), rules.Size());
    EXPECT_DOUBLE_EQ(2.0, rules.Scale());
    std::map<int, std::string> shown;
    for (const auto& [edit, text] : rules.Rewrites().Take())
        shown[edit] = text;
    EXPECT_EQ("2.00", shown[CSolidFacilitySetup::EDIT_SCALE]);
    EXPECT_EQ("1.000", shown[CSolidFacilitySetup::EDIT_LENGTH]);
    EXPECT_EQ("1.600", shown[CSolidFacilitySetup::EDIT_HEIGHT]);
    // Writing back into the edit in use would replace the text under the user's cursor, so the
    // rules queue texts for the other edits only.
    EXPECT_EQ(0u, shown.count(CSolidFacilitySetup::EDIT_WIDTH));  // the edit being typed in
    rules.Ok();
    EXPECT_EQ(irr::core::vector3df(2000, 1600, 1000), f.size);
    EXPECT_DOUBLE_EQ(2.0, f.customZoom);

    // The magnification sets all three sizes and turns kept proportions on.
    CSolidFacilitySetup again(view, Facility(-1));
    EXPECT_FALSE(again.KeepProportion());
    // There is no earlier magnification to start from, so the sizes are worked out from the model:
    // half of 1000, 800 and 500.
    again.EditChanged(CSolidFacilitySetup::EDIT_SCALE, "0.5");
    EXPECT_TRUE(again.KeepProportion());
    EXPECT_FALSE(again.ScaleUnknown());
    EXPECT_EQ(irr::core::vector3df(500, 400, 250), again.Size());
}

TEST_F(FacilitySetupRules, WithoutProportionTheMagnificationBecomesUnknown)
{
    CSolidFacility& f = Facility(1.0);
    CSolidFacilitySetup rules(view, f);
    rules.SetKeepProportion(false);
    rules.EditChanged(CSolidFacilitySetup::EDIT_HEIGHT, "1.2");
    bool written = false;
    // The blank text is itself the message here, so the flag is needed to tell a written blank
    // from no rewrite at all.
    EXPECT_EQ("", RewriteOf(rules.Rewrites(), CSolidFacilitySetup::EDIT_SCALE, &written));
    EXPECT_TRUE(written);
    EXPECT_TRUE(rules.ScaleUnknown());
    // Once: later changes leave it so, without writing it again.
    rules.EditChanged(CSolidFacilitySetup::EDIT_LENGTH, "0.7");
    RewriteOf(rules.Rewrites(), CSolidFacilitySetup::EDIT_SCALE, &written);
    EXPECT_FALSE(written);
    rules.Ok();
    // Unknown is stored as -1, the same value that opens the dialog with a blank magnification and
    // proportions not kept.
    EXPECT_DOUBLE_EQ(-1.0, f.customZoom);
    EXPECT_EQ(irr::core::vector3df(1000, 1200, 700), f.size);
}

TEST_F(FacilitySetupRules, SizesAndMagnificationsAtOrBelowZeroAreIgnored)
{
    CSolidFacilitySetup rules(view, Facility(1.0));
    for (const char* text : {"0", "-1", "abc", ""}) {
        rules.EditChanged(CSolidFacilitySetup::EDIT_WIDTH, text);
        rules.EditChanged(CSolidFacilitySetup::EDIT_SCALE, text);
    }
    EXPECT_EQ(irr::core::vector3df(1000, 800, 500), rules.Size());
    EXPECT_DOUBLE_EQ(1.0, rules.Scale());
    EXPECT_EQ(kInvalid, rules.EditLeft(CSolidFacilitySetup::EDIT_WIDTH, "0"));
    EXPECT_EQ(kInvalid, rules.EditLeft(CSolidFacilitySetup::EDIT_WIDTH, "abc"));
    EXPECT_EQ(kInvalid, rules.EditLeft(CSolidFacilitySetup::EDIT_ABOVE_FLOOR, "1e999"));
    EXPECT_EQ(kInvalid, rules.EditLeft(CSolidFacilitySetup::EDIT_ABOVE_FLOOR, "1e300"));
    EXPECT_EQ(kInvalid, rules.EditLeft(CSolidFacilitySetup::EDIT_ROTATION, "1e39"));
    // 1e36 fits in a float by itself, but times 1000 mm it would be 1e39, beyond the largest float
    // of about 3.4e38. The product has to be checked, not just the entry.
    rules.EditChanged(CSolidFacilitySetup::EDIT_SCALE, "1e36");  // 1000 mm wide model: too large
    EXPECT_TRUE(std::isfinite(rules.Size().X));
    // A refused magnification is reported and becomes unknown; blank means unknown.
    EXPECT_EQ(kInvalid, rules.EditLeft(CSolidFacilitySetup::EDIT_SCALE, "abc"));
    EXPECT_TRUE(rules.ScaleUnknown());
    EXPECT_EQ("", rules.EditLeft(CSolidFacilitySetup::EDIT_SCALE, "1.5"));
    EXPECT_FALSE(rules.ScaleUnknown());
    EXPECT_EQ("", rules.EditLeft(CSolidFacilitySetup::EDIT_SCALE, " \t "));
    EXPECT_TRUE(rules.ScaleUnknown());
}

TEST_F(FacilitySetupRules, ModelWithoutSizeGivesNoFactor)
{
    const float none[3] = {0, 0, 0};
    // A model of size 0 would make the factor 2000 / 0. The rules have to avoid the division,
    // change the typed side alone and treat the magnification as unknown, even though proportions
    // are kept.
    model.fixedSize = SVec3f{none[0], none[1], none[2]};
    CSolidFacilitySetup rules(view, Facility(1.0));
    rules.EditChanged(CSolidFacilitySetup::EDIT_WIDTH, "2");
    EXPECT_EQ(irr::core::vector3df(2000, 800, 500), rules.Size());
    EXPECT_TRUE(rules.ScaleUnknown());
    EXPECT_TRUE(std::isfinite(rules.Scale()));
}

TEST_F(FacilitySetupRules, SpinSteps)
{
    CSolidFacility& f = Facility(1.0);
    f.angle = 0;
    CSolidFacilitySetup rules(view, f);
    // The rows build on each other. Rotation wraps below 0 to 359 and the next step brings it back
    // to 0, while the height above the floor may go negative.
    const struct {
        CSolidFacilitySetup::EEdit edit;
        int direction;
        const char* text;
    } cases[] = {
        {CSolidFacilitySetup::EDIT_ROTATION, -1, "359.0"},
        {CSolidFacilitySetup::EDIT_ROTATION, +1, "0.0"},
        {CSolidFacilitySetup::EDIT_ABOVE_FLOOR, -1, "-0.010"},
        {CSolidFacilitySetup::EDIT_SCALE, +1, "1.01"},
    };
    for (const auto& c : cases) {
        rules.Spin(c.edit, c.direction);
        EXPECT_EQ(c.text, RewriteOf(rules.Rewrites(), c.edit));
    }
    EXPECT_FLOAT_EQ(0.0f, rules.Rotation());
    // Fine steps change the magnification by 0.01 and coarse ones by 0.1, so 1.01 becomes 0.91.
    rules.SetFineSteps(false);
    rules.Spin(CSolidFacilitySetup::EDIT_SCALE, -1);
    EXPECT_EQ("0.91", RewriteOf(rules.Rewrites(), CSolidFacilitySetup::EDIT_SCALE));

    // Sizes stop above 0.
    rules.EditChanged(CSolidFacilitySetup::EDIT_SCALE, "0.02");  // 20 x 16 x 10 mm
    // Discards the texts queued by the new magnification, so that the check below sees only what
    // the spin adds.
    rules.Rewrites().Take();
    // A step is 10 mm. The length of 10 mm would reach 0 and is refused without a rewrite, whereas
    // the width of 20 mm still has room and becomes 0.010 m.
    rules.Spin(CSolidFacilitySetup::EDIT_LENGTH, -1);
    bool written = true;
    RewriteOf(rules.Rewrites(), CSolidFacilitySetup::EDIT_LENGTH, &written);
    EXPECT_FALSE(written);
    rules.Spin(CSolidFacilitySetup::EDIT_WIDTH, -1);
    EXPECT_EQ("0.010", RewriteOf(rules.Rewrites(), CSolidFacilitySetup::EDIT_WIDTH));
}

TEST_F(FacilitySetupRules, WallAttachedFacilityTurnsByQuartersAndKeepsItsDistance)
{
    CSolidFacility& f = Facility(1.0, true);
    f.angle = 180;
    CSolidFacilitySetup rules(view, f);
    EXPECT_TRUE(rules.AttachedToWall());
    // The rotation of a wall-mounted object is chosen as a number of quarter turns: 180 / 90 is
    // index 2, and index 1 below is stored as 90 degrees.
    EXPECT_EQ(2, rules.RotationIndex());
    EXPECT_EQ("2.0", rules.InitialText(CSolidFacilitySetup::EDIT_WALL_DISTANCE));
    // This distance is entered in centimetres, unlike the sizes in metres, so 5.0 ends up as 50 mm
    // in position.Z.
    rules.EditChanged(CSolidFacilitySetup::EDIT_WALL_DISTANCE, "5.0");
    rules.SetRotationIndex(1);
    rules.Ok();
    EXPECT_FLOAT_EQ(50.0f, f.position.Z);
    EXPECT_FLOAT_EQ(90.0f, f.angle);
    EXPECT_EQ(1, f.wallSide);
}

TEST_F(FacilitySetupRules, OkStoresEverythingCancelLeavesTheFacility)
{
    CSolidFacility& f = Facility(1.0);
    {
        CSolidFacilitySetup rules(view, f);
        rules.EditChanged(CSolidFacilitySetup::EDIT_ABOVE_FLOOR, "0.25");
        rules.EditChanged(CSolidFacilitySetup::EDIT_ROTATION, "30");
        rules.SetBrightness(30);
        rules.Cancel();
    }
    EXPECT_FLOAT_EQ(0.0f, f.position.Y);
    EXPECT_FLOAT_EQ(0.0f, f.angle);
    EXPECT_EQ(10, f.emissive);
    CSolidFacilitySetup rules(view, f);
    rules.EditChanged(CSolidFacilitySetup::EDIT_ABOVE_FLOOR, "0.25");
    // A full turn is taken off, so 370 is stored as 10. The brightness is clamped instead, 130
    // becoming 100.
    rules.EditChanged(CSolidFacilitySetup::EDIT_ROTATION, "370");
    rules.SetBrightness(130);
    EXPECT_EQ(100, rules.Brightness());
    rules.Ok();
    EXPECT_FLOAT_EQ(250.0f, f.position.Y);
    EXPECT_FLOAT_EQ(10.0f, f.angle);
    EXPECT_EQ(100, f.emissive);
}

TEST_F(FacilitySetupRules, NothingTouchesAFacilityTheDesignNoLongerHas)
{
    CSolidFacility& f = Facility(1.0);
    CSolidFacilitySetup rules(view, f);
    // From here on f and the pointer inside the rules refer to a deleted object, so the test reads
    // neither f nor its fields, only the frame count.
    design->DeleteFacility(&f);
    rules.EditChanged(CSolidFacilitySetup::EDIT_WIDTH, "2");
    rules.SetBrightness(50);
    rules.Ok();
    rules.Cancel();
    EXPECT_EQ(0, view.frames);
}

}  // namespace

// Stands after the end of the unnamed namespace, yet can use its fixtures and constants, because
// those names stay visible in the rest of this source file.
TEST_F(FacilitySetupRules, EntriesStayWithinTheDesignsLimits)
{
    // The model is 1000 wide, 800 high and 500 deep; sizes up to 200 m, heights and wall
    // distances up to 1 km. With kept proportions the magnification may make no side longer.
    const struct {
        CSolidFacilitySetup::EEdit edit;
        bool keep;
        const char* text;
        bool accepted;
    } cases[] = {
        {CSolidFacilitySetup::EDIT_WIDTH, false, "1e999", false},
        {CSolidFacilitySetup::EDIT_WIDTH, false, "-1", false},
        {CSolidFacilitySetup::EDIT_WIDTH, false, "0", false},
        {CSolidFacilitySetup::EDIT_WIDTH, false, "200", true},
        {CSolidFacilitySetup::EDIT_WIDTH, false, "200.001", false},
        {CSolidFacilitySetup::EDIT_LENGTH, false, "1e30", false},
        {CSolidFacilitySetup::EDIT_HEIGHT, false, "199.999", true},
        // 500 mm deep at 400 times is 200 m, but 1000 mm wide would be 400 m.
        {CSolidFacilitySetup::EDIT_LENGTH, true, "200", false},
        {CSolidFacilitySetup::EDIT_WIDTH, true, "200", true},
        {CSolidFacilitySetup::EDIT_SCALE, true, "1e999", false},
        {CSolidFacilitySetup::EDIT_SCALE, true, "-1", false},
        {CSolidFacilitySetup::EDIT_SCALE, true, "0", false},
        {CSolidFacilitySetup::EDIT_SCALE, true, "200", true},
        {CSolidFacilitySetup::EDIT_SCALE, true, "200.01", false},
        {CSolidFacilitySetup::EDIT_ABOVE_FLOOR, false, "1e999", false},
        {CSolidFacilitySetup::EDIT_ABOVE_FLOOR, false, "-1", true},
        {CSolidFacilitySetup::EDIT_ABOVE_FLOOR, false, "0", true},
        {CSolidFacilitySetup::EDIT_ABOVE_FLOOR, false, "1000", true},
        {CSolidFacilitySetup::EDIT_ABOVE_FLOOR, false, "-1000.001", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new facility for each row, so that every entry is judged from 1000 x 800 x 500 mm and
        // magnification 1 and not from what an earlier row left.
        CSolidFacility& f = Facility(1.0);
        CSolidFacilitySetup rules(view, f);
        rules.SetKeepProportion(c.keep);
        // Taken after the proportion switch and before the entry, so any difference found later
        // comes from the entry alone.
        const irr::core::vector3df size = rules.Size(), position = rules.Position();
        const int frames = view.frames;
        rules.EditChanged(c.edit, c.text);
        EXPECT_EQ(c.accepted ? "" : kInvalid, rules.EditLeft(c.edit, c.text));
        if (!c.accepted) {
            EXPECT_EQ(size, rules.Size());
            EXPECT_EQ(position, rules.Position());
            EXPECT_EQ(frames, view.frames);  // nothing reached the node
        }
        // Checked for accepted entries too: with kept proportions one typed side moves the others,
        // and none of them may pass 200 m.
        for (float v : {rules.Size().X, rules.Size().Y, rules.Size().Z})
            EXPECT_LE(v, 200000.0f);
    }

    // Wall distances are typed in centimetres, so the limit of 1 km is 100000 here. Negative
    // distances are accepted.
    CSolidFacilitySetup wall(view, Facility(1.0, true));
    for (const auto& [text, accepted] : {std::pair{"1e999", false}, {"-1", true}, {"0", true},
                                         {"100000", true}, {"100000.1", false}})
        EXPECT_EQ(accepted ? "" : kInvalid, wall.EditLeft(CSolidFacilitySetup::EDIT_WALL_DISTANCE, text)) << text;
}

TEST_F(FacilitySetupRules, RefusedMagnificationAfterASizeChangeStoresNoStaleOne)
{
    CSolidFacility& f = Facility(1.0);
    CSolidFacilitySetup rules(view, f);
    rules.SetKeepProportion(false);
    // Changing one side alone makes the magnification unknown. The refused texts that follow must
    // not bring the former 1.0 back, or Ok would store a factor that does not fit the new size.
    rules.EditChanged(CSolidFacilitySetup::EDIT_WIDTH, "2");
    for (const char* text : {"abc", "1e999", "0"}) {
        rules.EditChanged(CSolidFacilitySetup::EDIT_SCALE, text);
        EXPECT_EQ(kInvalid, rules.EditLeft(CSolidFacilitySetup::EDIT_SCALE, text)) << text;
    }
    rules.Ok();
    EXPECT_DOUBLE_EQ(-1.0, f.customZoom);
    EXPECT_EQ(irr::core::vector3df(2000, 800, 500), f.size);
}

TEST_F(LightSetupRules, EntriesStayWithinWhatALightCanHold)
{
    const struct {
        CLightSetup::EEdit edit;
        const char* text;
        bool accepted;
    } cases[] = {
        {CLightSetup::EDIT_RANGE, "1e999", false},  {CLightSetup::EDIT_RANGE, "-1", false},
        {CLightSetup::EDIT_RANGE, "0", true},       {CLightSetup::EDIT_RANGE, "1000", true},
        {CLightSetup::EDIT_RANGE, "1000.01", false}, {CLightSetup::EDIT_HEIGHT, "1e999", false},
        {CLightSetup::EDIT_HEIGHT, "-5", false},    {CLightSetup::EDIT_HEIGHT, "0", true},
        {CLightSetup::EDIT_HEIGHT, "1000", true},   {CLightSetup::EDIT_HEIGHT, "1000.01", false},
        {CLightSetup::EDIT_FACTOR, "1e999", false}, {CLightSetup::EDIT_FACTOR, "-1", false},
        {CLightSetup::EDIT_FACTOR, "0", true},      {CLightSetup::EDIT_INNER_CONE, "-1", false},
        {CLightSetup::EDIT_INNER_CONE, "0", true},  {CLightSetup::EDIT_INNER_CONE, "180", true},
        {CLightSetup::EDIT_OUTER_CONE, "180.1", false}, {CLightSetup::EDIT_OUTER_CONE, "1e999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts each row from a new light and a new working copy, so the result does not depend
        // on the order of the rows.
        CLightSetup rules(view, *design, UserLight(false), nullptr);
        const irr::video::SLight before = rules.Working();
        rules.EditChanged(c.edit, c.text);
        EXPECT_EQ(c.accepted ? "" : kInvalid, rules.EditLeft(c.edit, c.text));
        // Only refused rows are compared, because an accepted entry may equal what the light
        // already holds, such as an inner cone of 0.
        if (!c.accepted)
            EXPECT_TRUE(SameLightData(before, rules.Working()));
    }
    // The arrows stop at 0.
    CLightSetup rules(view, *design, UserLight(false), nullptr);
    rules.EditChanged(CLightSetup::EDIT_RANGE, "0");
    rules.Rewrites().Take();
    // A step down from 0 would be -0.01 m, which typing refuses as well. The spin leaves both the
    // light and the text as they are.
    rules.Spin(CLightSetup::EDIT_RANGE, -1);
    EXPECT_FLOAT_EQ(0.0f, rules.Working().Radius);
    EXPECT_TRUE(rules.Rewrites().Take().empty());
}
