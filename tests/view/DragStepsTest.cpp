// The drags of doors, windows, facilities and lights as steps of the design's history (null
// driver, rays made by a fake view): a release that moved something is one step whose undo
// gives back the design written before the press; a press without a move and Escape make none.
#include <gtest/gtest.h>
#include <functional>
#include "CGestureController.h"
#include "CScenePicker.h"
#include "CurrentDisplayPrefs.h"
#include "DesignWriter.h"
#include "GestureFixture.h"
#include "SDisplayPrefs.h"

using namespace irr;
using core::vector3df;

namespace {

// Plays drags without a window: Press picks along a made-up ray and hands the hit to the gesture
// controller, Move passes points on and refreshes node positions, and Release or Cancel ends the
// gesture. Controller, picker and history all work on the fixture's one design. The tests judge
// the outcome by the written design, the light's state and the number of history steps. A drag has
// to begin with Press, which also chooses which way the rays run.
enum class ERay { Down, Wall };

// Client points are plan millimetres: a ray down onto the floor plane, or towards wall 0.
class CPlanView : public IGestureView {
public:
    // The meaning of y depends on the mode. Down takes it as plan z: (3000, -2000) gives a
    // vertical ray from height 2000, above the light that AddLight puts at 1500. Wall takes it as
    // height: (1500, 1000) gives a ray along z at that height.
    core::line3df GestureRay(int x, int y) override {
        if (mode == ERay::Down) return core::line3df(vector3df(x, 2000, y), vector3df(x, -5000, y));
        return core::line3df(vector3df(x, y, -1000), vector3df(x, y, 5000));
    }
    // No frame is drawn that would refresh the nodes' absolute positions, so the helpers below
    // call UpdatePositions themselves.
    void GestureRedraw() override {}
    // Stays as the last Press set it, so rays asked for during a move run the same way as the
    // press.
    ERay mode = ERay::Down;
};

class DragSteps : public ::testing::Test {
public:  // the cases' lambdas act through these
    // The controller is bound to the design that Build has just made, so Build comes first and a
    // rebuilt design needs a new controller.
    void SetUp() override {
        ASSERT_NE(fixture.device, nullptr);
        fixture.Build(RoomXml());
        controller = std::make_unique<CGestureController>(*fixture.design, view);
    }
    // There is no camera here, so the eye is the ray's start. No product type is selected, which
    // leaves the hit to tell what was pressed.
    bool Press(int x, int y, ERay mode) {
        view.mode = mode;
        SPickView pickView;
        pickView.scene = fixture.smgr;
        const core::line3df ray = view.GestureRay(x, y);
        pickView.eye = ray.start;
        SHitRecord hit;
        CScenePicker(*fixture.design).PickRay(pickView, ray, hit);
        return controller->Press(x, y, hit, nullptr, *fixture.smgr);
    }
    void Move(int x, int y) {
        controller->Move(x, y);
        fixture.UpdatePositions();
    }
    // The design takes ownership and the caller only borrows the pointer. With x 1000, the pressed
    // point (1500, 1000) lies 500 along and 200 up from the window's corner.
    CFlatFacility* AddWindow(double x) {
        auto made = std::make_unique<CFlatFacility>(nullptr);
        made->width = 1000;
        made->height = 1200;
        made->x = x;
        made->y = 800;
        CFlatFacility* window = fixture.design->AddFlatFacility(*fixture.design->walls[0], std::move(made));
        fixture.UpdatePositions();
        return window;
    }
    CSolidLight* AddLight() {
        auto made = fixture.design->MakeDefaultLight();
        made->centered = false;
        made->light.Position = vector3df(3000, 1500, -2000);
        CSolidLight* light = fixture.design->AddLight(std::move(made));
        fixture.UpdatePositions();
        return light;
    }
    std::string Xml() const { return WriteDesignUtf8(*fixture.design); }
    CEditHistory& History() const { return fixture.design->history; }

    // Declared before the controller, so it is destroyed after it, and the design outlives the
    // controller that refers to it.
    CGestureFixture fixture;
    CPlanView view;
    std::unique_ptr<CGestureController> controller;
};

}  // namespace

TEST_F(DragSteps, EachDragUndoesAndRedoesToTheSameDesign) {
    struct {
        const char* name;
        std::function<void(DragSteps&)> prepare;
        std::function<void(DragSteps&)> drag;  // press and move; the release follows
    } cases[] = {
        {"移动门窗", [](DragSteps& t) { t.AddWindow(1000); },
         [](DragSteps& t) {
             ASSERT_TRUE(t.Press(1500, 1000, ERay::Wall));
             // The pointer goes 600 along the wall and 100 down.
             t.Move(2100, 900);
         }},
        {"移动门窗",  // pushed off the wall: it goes, and comes back where it was
         [](DragSteps& t) {
             t.AddWindow(2500);
             t.AddWindow(1000);
         },
         [](DragSteps& t) {
             ASSERT_TRUE(t.Press(1500, 1000, ERay::Wall));
             t.Move(1500 + 3200, 1000);
         }},
        {"移动家具",
         [](DragSteps& t) {
             t.fixture.AddBox({2100, 0, -1500});
             t.fixture.UpdatePositions();
         },
         [](DragSteps& t) {
             ASSERT_TRUE(t.Press(2100, -1500, ERay::Down));
             t.Move(2400, -1700);
         }},
        {"移动家具",  // along its wall
         [](DragSteps& t) {
             CSolidFacility* box = t.fixture.AddBox({2000, 0, -1500});
             t.fixture.design->AttachFacility(*box, *t.fixture.design->walls[0], 0, 2000);
             t.fixture.UpdatePositions();
         },
         [](DragSteps& t) {
             ASSERT_TRUE(t.Press(2000, 400, ERay::Wall));
             t.Move(2600, 900);
         }},
        {"移动光源", [](DragSteps& t) { t.AddLight(); },
         [](DragSteps& t) {
             ASSERT_TRUE(t.Press(3000, -2000, ERay::Down));
             t.Move(3200, -2300);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new design starts with an empty history, so the single step counted below is this
        // case's own.
        fixture.design.reset();
        SetUp();
        c.prepare(*this);
        // Written after prepare, so the added objects belong to the state that undo must give
        // back.
        const std::string before = Xml();
        c.drag(*this);
        // A failed assertion inside drag only leaves the lambda; this one stops the test.
        ASSERT_TRUE(controller->Active());
        controller->Release();
        const std::string after = Xml();
        ASSERT_FALSE(before == after);
        ASSERT_EQ(History().UndoCount(), 1u);
        EXPECT_EQ(History().NextUndo()->Name(), c.name);
        // The sequence is undo, redo, undo: the second undo shows that a redone step can be taken
        // back too.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(History().Undo(), CEditHistory::EResult::Done);
            EXPECT_TRUE(Xml() == before);
            if (round == 1) break;
            EXPECT_EQ(History().Redo(), CEditHistory::EResult::Done);
            EXPECT_TRUE(Xml() == after);
        }
    }
}

TEST_F(DragSteps, PressWithoutAMoveAndEscapeMakeNoStep) {
    AddWindow(1000);
    CSolidLight* light = AddLight();
    ASSERT_TRUE(Press(1500, 1000, ERay::Wall));
    controller->Release();
    // Pressing the same point again also needs the window to be still where it was.
    ASSERT_TRUE(Press(1500, 1000, ERay::Wall));
    Move(2000, 1000);
    controller->Cancel();
    ASSERT_TRUE(Press(3000, -2000, ERay::Down));
    controller->Release();
    ASSERT_TRUE(Press(3000, -2000, ERay::Down));
    Move(3300, -2000);
    controller->Cancel();
    EXPECT_EQ(light->light.Position, vector3df(3000, 1500, -2000));
    EXPECT_EQ(History().UndoCount(), 0u);
}

TEST_F(DragSteps, UndoneLightMoveLeavesMarkersHiddenWithTheRoom) {
    CurrentDisplayPrefs().simpleLighting = false;  // the user lights shine
    CSolidLight* light = AddLight();
    ASSERT_TRUE(Press(3000, -2000, ERay::Down));
    Move(3200, -2300);
    controller->Release();
    fixture.design->ShowLightMarkers(false, false);  // the markers go with the whole room: no edit
    ASSERT_EQ(History().Undo(), CEditHistory::EResult::Done);
    // The pointer dates from before the drag, so undo has to move this same light object back.
    EXPECT_EQ(light->light.Position, vector3df(3000, 1500, -2000));
    EXPECT_FALSE(light->markerVisible);
    EXPECT_FALSE(light->markerNode->isVisible());
    EXPECT_TRUE(light->lightNode->isVisible());
    // The preferences are shared by the whole program, so the defaults are put back for later
    // tests.
    CurrentDisplayPrefs() = SDisplayPrefs();
}
