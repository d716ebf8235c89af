// The settings dialogs closed with OK as steps of the design's history, run modally over the real
// view (the modal hook drives them): undo gives back the written design of before the dialog,
// redo the one after it, and the view draws what it drew before; Cancel and an OK that changed nothing make no step.
#include <functional>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include "CBrivaneSolidView.h"
#include "CDisplaySetupDialog.h"
#include "CLightSetupDialog.h"
#include "CSolidDesign.h"
#include "CSolidFacilitySetupDialog.h"
#include "CSolidWnd.h"
#include "CWallSetupDialog.h"
#include "CurrentDisplayPrefs.h"
#include "DesignWriter.h"
#include "SDisplayPrefs.h"
#include "SetupDialogTestSupport.h"
#include "WallSettingsButton.h"

namespace {

using D = CDisplaySetupDialog;
using F = CSolidFacilitySetupDialog;
using L = CLightSetupDialog;
using W = CWallSetupDialog;

// Runs the settings dialogs modally and checks what they leave in the design's history. Each table
// row has a drive, which the hook performs inside the open dialog, and a run that opens it; the
// hook needs its drive before run is called, since run returns after the dialog has closed. Xml()
// and Frame() capture the design as text and as a picture, to compare before and after. The rows
// of a test share one design and follow each other, so each starts where the last one ended.
class SettingsDialogSteps : public SetupDialogTest {
public:  // the cases' lambdas act through these
    // The room as the dialog would return it now: the view's state saved into the design first.
    std::string Xml()
    {
        // A design may have no view state yet, and SaveViewState() needs an object to fill.
        // Without saving here, the text would miss camera changes made in the view.
        if (!design->viewState)
            design->viewState = std::make_unique<SViewState>();
        View().SaveViewState(*design->viewState);
        return WriteDesignUtf8(*design);
    }
    CEditHistory& History() const { return design->history; }
    CSolidDesign& Design() const { return *design; }
    wxImage Frame()
    {
        // Draws first, so the picture shows the design as it is now and not an earlier frame.
        View().DrawFrame();
        return View().LastFrame();
    }
    // The first light in the list. It is looked up at each call and needs a design with at least
    // one light.
    CSolidLight& UserLight() const { return *design->lights[0]; }
    CHost& Lamp() const { return *design->TopDesign()->hosts[0]; }
    // True after OK, even when nothing was changed, and false after Cancel.
    bool RunDisplay() { return RunDisplaySetupDialog(dialog, View()); }
    // The callers pass either a light or a lamp and null for the other.
    bool RunLight(CSolidLight* light, CHost* host) { return RunLightSetupDialog(dialog, View(), light, host); }
    bool RunProperties() { return RunSolidFacilitySetupDialog(dialog, View(), FreeFacility()); }
    bool RunWallProperties() { return RunSolidFacilitySetupDialog(dialog, View(), WallFacility()); }
    bool RunWalls() { return RunWallSettings(dialog, *design, &View()); }
};

struct SDialogCase {
    // In the undo test this is also the name expected on the history step, so two rows may share
    // it; in the Cancel test it only labels failures.
    const char* name;
    std::function<void(wxDialog&)> drive;  // ends with OK
    std::function<bool(SettingsDialogSteps&)> run;
    // May be empty. What it changes belongs to the starting design, not to the step under test.
    std::function<void(SettingsDialogSteps&)> prepare = nullptr;  // before the design is written
};

}  // namespace

TEST_F(SettingsDialogSteps, EachDialogsOkUndoesAndRedoesToTheSameDesign)
{
    using T = SettingsDialogSteps;
    const SDialogCase cases[] = {
        {"显示设置",
         [](wxDialog& shown) {
             Click(*ChildAs<wxRadioButton>(shown, D::IDC_SIMPLE_LIGHTING));
             Type(*ChildAs<wxTextCtrl>(shown, D::IDC_EYE_HEIGHT), "1.6");
             Press(shown, wxID_OK);
         },
         [](T& t) { return t.RunDisplay(); }},
        {"光源设置",
         [](wxDialog& shown) {
             Type(*ChildAs<wxTextCtrl>(shown, L::IDC_RANGE), "50");
             Press(shown, wxID_OK);
         },
         [](T& t) { return t.RunLight(&t.UserLight(), nullptr); }},
        {"光源设置",  // shadows on this light take them from the other
         [](wxDialog& shown) {
             Click(*ChildAs<wxCheckBox>(shown, L::IDC_CAST_SHADOWS), true);
             Press(shown, wxID_OK);
         },
         [](T& t) { return t.RunLight(&t.UserLight(), nullptr); },
         [](T& t) {
             auto other = std::make_unique<CSolidLight>(&t.Design());
             other->light.CastShadows = true;
             t.Design().AddLight(std::move(other));
             // Starts with the shadows on the other light, so OK changes two lights and a single
             // undo has to put both back.
             t.UserLight().light.CastShadows = false;
         }},
        {"灯光设置",  // the lamp gets its light from the switch
         [](wxDialog& shown) {
             Click(*ChildAs<wxCheckBox>(shown, L::IDC_SWITCH), true);
             Type(*ChildAs<wxTextCtrl>(shown, L::IDC_HEIGHT), "2.1");
             Press(shown, wxID_OK);
         },
         [](T& t) { return t.RunLight(nullptr, &t.Lamp()); }},
        {"物体属性",
         [](wxDialog& shown) {
             Type(*ChildAs<wxTextCtrl>(shown, F::IDC_ABOVE_FLOOR), "0.4");
             Press(shown, wxID_OK);
         },
         [](T& t) { return t.RunProperties(); }},
        {"物体属性",  // on its wall
         [](wxDialog& shown) {
             Type(*ChildAs<wxTextCtrl>(shown, F::IDC_ABOVE_FLOOR), "0.9");
             Press(shown, wxID_OK);
         },
         [](T& t) { return t.RunWallProperties(); }},
        {"墙面设置",
         [](wxDialog& shown) {
             ChildAs<wxTextCtrl>(shown, W::IDC_WAISTLINE_WIDTH)->SetValue("30");
             ChildAs<wxTextCtrl>(shown, W::IDC_WAISTLINE_HEIGHT)->SetValue("90");
             Press(shown, wxID_OK);
         },
         [](T& t) { return t.RunWalls(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare)
            c.prepare(*this);
        // Drops the step left by the row before, so the count below covers this dialog alone.
        History().Clear();
        const std::string before = Xml();
        const wxImage frameBefore = Frame();
        hook.drive = c.drive;
        ASSERT_TRUE(c.run(*this));
        const std::string after = Xml();
        const wxImage frameAfter = Frame();
        // If the dialog had changed nothing, the undo and redo checks would prove nothing.
        // Comparing inside ASSERT_FALSE keeps two whole documents out of the failure text.
        ASSERT_FALSE(before == after);
        ASSERT_EQ(1u, History().UndoCount());
        EXPECT_EQ(c.name, History().NextUndo()->Name());
        // The order is undo, redo, undo: the second undo proves that a redone step can be taken
        // back again.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(CEditHistory::EResult::Done, History().Undo());
            EXPECT_TRUE(Xml() == before);
            EXPECT_EQ(0, DifferentPixels(frameBefore, Frame()));
            // Leaves the loop with the step undone, which is why one more redo follows it.
            if (round == 1)
                break;
            EXPECT_EQ(CEditHistory::EResult::Done, History().Redo());
            EXPECT_TRUE(Xml() == after);
            EXPECT_EQ(0, DifferentPixels(frameAfter, Frame()));
        }
        // The next case starts from the design after this one.
        EXPECT_EQ(CEditHistory::EResult::Done, History().Redo());
    }
}

TEST_F(SettingsDialogSteps, CancelAndAnUnchangedOkMakeNoStep)
{
    using T = SettingsDialogSteps;
    // The cancelled rows negate the result, so in every row run gives true when the dialog ended
    // as intended.
    const SDialogCase cases[] = {
        {"display settings cancelled",
         [](wxDialog& shown) {
             // A change made before Cancel, so the dialog has something to put back without
             // recording a step.
             Click(*ChildAs<wxRadioButton>(shown, D::IDC_SIMPLE_LIGHTING));
             Press(shown, wxID_CANCEL);
         },
         [](T& t) { return !t.RunDisplay(); }},
        {"display settings unchanged", [](wxDialog& shown) { Press(shown, wxID_OK); }, [](T& t) { return t.RunDisplay(); }},
        {"light setup cancelled",
         [](wxDialog& shown) {
             Type(*ChildAs<wxTextCtrl>(shown, L::IDC_RANGE), "20");
             Press(shown, wxID_CANCEL);
         },
         [](T& t) { return !t.RunLight(&t.UserLight(), nullptr); }},
        {"light setup unchanged", [](wxDialog& shown) { Press(shown, wxID_OK); },
         [](T& t) { return t.RunLight(&t.UserLight(), nullptr); }},
        {"properties cancelled",
         [](wxDialog& shown) {
             Type(*ChildAs<wxTextCtrl>(shown, F::IDC_ABOVE_FLOOR), "0.7");
             Press(shown, wxID_CANCEL);
         },
         [](T& t) { return !t.RunProperties(); }},
        {"properties unchanged", [](wxDialog& shown) { Press(shown, wxID_OK); }, [](T& t) { return t.RunProperties(); }},
        {"wall settings cancelled", [](wxDialog& shown) { Press(shown, wxID_CANCEL); }, [](T& t) { return !t.RunWalls(); }},
        {"wall settings unchanged", [](wxDialog& shown) { Press(shown, wxID_OK); }, [](T& t) { return t.RunWalls(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Xml();
        hook.drive = c.drive;
        EXPECT_TRUE(c.run(*this));
        // The history is not cleared between rows, so a step left by an earlier one would show
        // here as well.
        EXPECT_EQ(0u, History().UndoCount());
        // Cancel must also restore the design itself; a missing step alone would not show a change
        // left behind.
        EXPECT_TRUE(Xml() == before);
    }
}
