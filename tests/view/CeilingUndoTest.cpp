// Undo and redo of the ceiling's edits, made through the real gestures, drop and commands on a
// scene built with the null driver: every kind is applied, undone, redone and undone again; the
// design (its room XML and its ceiling's panels and appliances, in list order) is compared with
// what it was, and the host callbacks are logged in order.
#include <gtest/gtest.h>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "CCandyType.h"
#include "CGestureController.h"
#include "CScenePicker.h"
#include "CUndoCommands.h"
#include "CViewCommands.h"
#include "CatalogDrop.h"
#include "ContextMenu134.h"
#include "CurrentDisplayPrefs.h"
#include "DesignWriter.h"
#include "GestureFixture.h"
#include "IRoofImageListener.h"
#include "IViewOwner.h"
#include "ModuleState.h"
#include "SDisplayPrefs.h"

using namespace irr;
using core::vector3df;

namespace {

constexpr int kSmallPanel = 402;  // 300 x 300 panel

std::vector<std::string> calls;
int nextKey = 100;
int moveAnswer = 0;
int addAnswer = -1;  // -1: the next key

int OnAddHost(int type, double x, double y, int angle) {
    const int key = addAnswer >= 0 ? addAnswer : nextKey++;
    std::ostringstream s;
    s << "AddHost " << type << " " << x << " " << y << " " << angle << " -> " << key;
    calls.push_back(s.str());
    return key;
}
int OnMoveHost(int key, double dx, double dy) {
    std::ostringstream s;
    s << "MoveHost " << key << " " << dx << " " << dy;
    calls.push_back(s.str());
    return moveAnswer;
}
void OnDeleteHost(int key) { calls.push_back("DeleteHost " + std::to_string(key)); }
void OnRotateHost(int key, int degrees) { calls.push_back("RotateHost " + std::to_string(key) + " " + std::to_string(degrees)); }
void OnPlaceTiles(int key, int angle, const char* columns, const char* rows) {
    calls.push_back("PlaceTiles " + std::to_string(key) + " " + std::to_string(angle) + " " + columns + " " + rows);
}
void OnRemoveTiles(const char* columns, const char* rows) {
    calls.push_back(std::string("RemoveTiles ") + columns + " " + rows);
}

class CUpView : public IGestureView {
public:
    core::line3df GestureRay(int x, int y) override { return core::line3df(vector3df(x, 1000, y), vector3df(x, 5000, y)); }
    void GestureRedraw() override {}
};

class CNoOwner : public IViewOwner {
public:
    int OwnerWorkMode() const override { return 1; }
    int OwnerLastViewingMode() const override { return 2; }
    bool OwnerShowWholeRoom() const override { return true; }
    void SwitchToDesignAfterPrompt() override {}
};

class CNoSite : public IViewCommandSite {
public:
    void DrawFrame() override {}
    CSolidFacility* HighlightedFacility() const override { return nullptr; }
    void ClearHighlight() override {}
};

// The room of the gesture fixture: lamp 7 in file cell (2, 5), x 600..900, y -1500..-1200, with a
// lamp light; panels of 600 x 300 in file cells (6, 5) and (8, 5), x 1800..3000.
class CeilingUndo : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_NE(fixture.device, nullptr);
        TheCatalog().candyTypes.push_back(
            std::make_unique<CCandyType>(kSmallPanel, "small", 1, 0, 300, 300, 0, true, false, nullptr, 0, false));
        calls.clear();
        nextKey = 100;
        moveAnswer = 0;
        addAnswer = -1;
        SHostCallbacks& c = TheModule().callbacks;
        c.addHost = OnAddHost;
        c.moveHost = OnMoveHost;
        c.deleteHost = OnDeleteHost;
        c.rotateHost = OnRotateHost;
        c.placeTiles = OnPlaceTiles;
        c.removeTiles = OnRemoveTiles;
        fixture.Build(RoomXml("<_an><_aq _ar=\"401\" _as=\"0\" _at=\"6\" _au=\"5\"/><_aq _ar=\"401\" _as=\"0\" _at=\"8\" "
                              "_au=\"5\"/></_an><_ao><_ap _b3=\"301\" _as=\"0\" _at=\"2\" _au=\"5\" _df=\"7\"/></_ao>"));
        fixture.design->CreateHostLight(*Lamp());
        controller = std::make_unique<CGestureController>(*fixture.design, view);
        commands = std::make_unique<CViewCommands>(*fixture.design, owner, site);
    }
    void TearDown() override { TheModule().callbacks = SHostCallbacks(); }

    CHost* Lamp(int key = 7) const { return fixture.design->TopDesign()->FindHostByKey(key); }
    CEditHistory& History() const { return fixture.design->history; }

    SHitRecord PickUp(int x, int y) {
        SHitRecord hit;
        SPickView pickView;
        pickView.scene = fixture.smgr;
        const core::line3df ray = view.GestureRay(x, y);
        pickView.eye = ray.start;
        CScenePicker(*fixture.design).PickRay(pickView, ray, hit);
        return hit;
    }
    // A left-button drag on the ceiling from one plan point to another.
    void Drag(int x0, int y0, int x1, int y1, CCandyType* selected = nullptr) {
        ASSERT_TRUE(controller->Press(x0, y0, PickUp(x0, y0), selected, *fixture.smgr));
        controller->Move(x1, y1);
        controller->Release();
    }
    // A menu command on the appliance at a plan point (the menu the right button shows there).
    void Command(int x, int y, int command) {
        SHitRecord hit;
        hit.ceiling = hit.ceilingTouched = true;
        hit.ceilingHost = fixture.design->TopDesign()->HostAt(RPoint{double(x), double(y)});
        commands->SetMenuHit(hit);
        ASSERT_TRUE(commands->Execute(command));
    }

    // The design as a user and the host see it: the room XML, then the ceiling's panels and
    // appliances in list order.
    std::string State() const {
        std::ostringstream s;
        s << WriteDesignUtf8(*fixture.design) << "\n";
        const CRoofDesign& top = *fixture.design->TopDesign();
        for (const auto& t : top.tiles)
            s << "tile " << t->type->key << " " << t->rotation << " " << t->column << "," << t->row << ".."
              << t->lastColumn << "," << t->lastRow << " " << t->width << "x" << t->height << "\n";
        for (const auto& h : top.hosts)
            s << "host " << h.get() << " " << h->key << " " << h->rotation << " " << h->column << "," << h->row << " "
              << h->placedRect.left << "," << h->placedRect.top << " light " << h->light << "\n";
        return s.str();
    }
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    CGestureFixture fixture;
    CUpView view;
    CNoOwner owner;
    CNoSite site;
    std::unique_ptr<CGestureController> controller;
    std::unique_ptr<CViewCommands> commands;
};

using SCalls = std::vector<std::string>;

TEST_F(CeilingUndo, EveryKindUndoesAndRedoes) {
    struct SCase {
        const char* what;
        std::function<void(CeilingUndo&)> apply;
        const char* name;
        SCalls applied, undone, redone, undoneAgain;
    };
    // The host hears grid cells plus the first column (0) and row (-10): the lamp's file row 5
    // is grid row -5 and reported as -15.
    const SCase cases[] = {
        {"a lamp dragged one cell right", [](CeilingUndo& t) { t.Drag(750, -1350, 1050, -1350); }, "移动灯具",
         {"MoveHost 7 1 0"}, {"MoveHost 7 -1 0"}, {"MoveHost 7 1 0"}, {"MoveHost 7 -1 0"}},
        {"a lamp turned", [](CeilingUndo& t) { t.Command(750, -1350, ID_TURN_LEFT_90); }, "旋转灯具",
         {"RotateHost 7 90"}, {"RotateHost 7 270"}, {"RotateHost 7 90"}, {"RotateHost 7 270"}},
        {"a lamp deleted comes back with a new key each time",
         [](CeilingUndo& t) { t.Command(750, -1350, ID_DELETE); }, "删除灯具",
         {"DeleteHost 7"}, {"AddHost 301 2 -15 0 -> 100"}, {"DeleteHost 100"}, {"AddHost 301 2 -15 0 -> 101"}},
        {"a lamp dropped",
         [](CeilingUndo& t) { DropCandyOnHit(*t.fixture.design, t.PickUp(1250, -2350), *t.fixture.Candy(301)); },
         "添加灯具", {"AddHost 301 4 -18 0 -> 100"}, {"DeleteHost 100"}, {"AddHost 301 4 -18 0 -> 101"},
         {"DeleteHost 101"}},
        {"a freely placed lamp dropped comes back at the same point",
         [](CeilingUndo& t) { DropCandyOnHit(*t.fixture.design, t.PickUp(1250, -2350), *t.fixture.Candy(302)); },
         "添加灯具", {"AddHost 302 1250 -5350 0 -> 100"}, {"DeleteHost 100"}, {"AddHost 302 1250 -5350 0 -> 101"},
         {"DeleteHost 101"}},
        {"panels painted over empty cells",
         [](CeilingUndo& t) { t.Drag(150, -2850, 750, -2550, t.fixture.Candy(kSmallPanel)); }, "铺设扣板 3 × 2",
         {"PlaceTiles 402 0 0,2,0,0,1,1,2,2 -20,-19,-20,-20,-19,-19"}, {"RemoveTiles 0,2 -20,-19"},
         {"PlaceTiles 402 0 0,2,0,0,1,1,2,2 -20,-19,-20,-20,-19,-19"}, {"RemoveTiles 0,2 -20,-19"}},
        {"panels painted over two panels: they come back in one call",
         [](CeilingUndo& t) { t.Drag(1950, -1350, 2850, -1350, t.fixture.Candy(kSmallPanel)); }, "铺设扣板 4 × 1",
         {"PlaceTiles 402 0 6,9,6,6,7,7,8,8,9,9 -15,-15,-15,-15"}, {"PlaceTiles 401 0 6,9,6,7,8,9 -15,-15,-15,-15"},
         {"PlaceTiles 402 0 6,9,6,6,7,7,8,8,9,9 -15,-15,-15,-15"}, {"PlaceTiles 401 0 6,9,6,7,8,9 -15,-15,-15,-15"}},
        {"panels painted over a panel and empty cells",
         [](CeilingUndo& t) { t.Drag(1950, -1050, 1950, -1350, t.fixture.Candy(kSmallPanel)); }, "铺设扣板 1 × 2",
         {"PlaceTiles 402 0 6,6,6,6 -15,-14,-15,-15,-14,-14"}, {"RemoveTiles 6,6 -15,-14", "PlaceTiles 401 0 6,7,6,7 -15,-15,-15,-15"},
         {"PlaceTiles 402 0 6,6,6,6 -15,-14,-15,-15,-14,-14"}, {"RemoveTiles 6,6 -15,-14", "PlaceTiles 401 0 6,7,6,7 -15,-15,-15,-15"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const std::string before = State();
        c.apply(*this);
        const std::string after = State();
        EXPECT_NE(after, before);
        EXPECT_EQ(TakeCalls(), c.applied);
        ASSERT_EQ(History().UndoCount(), 1u);
        EXPECT_EQ(History().NextUndo()->Name(), c.name);

        EXPECT_EQ(History().Undo(), CEditHistory::EResult::Done);
        EXPECT_EQ(TakeCalls(), c.undone);
        const std::string undone = State();
        EXPECT_EQ(History().Redo(), CEditHistory::EResult::Done);
        EXPECT_EQ(TakeCalls(), c.redone);
        const std::string redone = State();
        EXPECT_EQ(History().Undo(), CEditHistory::EResult::Done);
        EXPECT_EQ(TakeCalls(), c.undoneAgain);
        // An appliance that came back has the host's new key; all else is as it was.
        auto withoutKeys = [](std::string s) {
            for (const char* k : {" 100 ", " 101 "}) {
                for (size_t at; (at = s.find(k)) != std::string::npos;) s.replace(at, 5, " 7 ");
            }
            for (const char* k : {"_d3=\"100\"", "_d3=\"101\""}) {
                for (size_t at; (at = s.find(k)) != std::string::npos;) s.replace(at, 9, "_d3=\"7\"");
            }
            return s;
        };
        EXPECT_EQ(withoutKeys(undone), before);
        EXPECT_EQ(withoutKeys(State()), before);
        EXPECT_EQ(withoutKeys(redone), withoutKeys(after));
    }
}

TEST_F(CeilingUndo, AnUndoneDeleteGivesItsNewKeyToTheUndoneMove) {
    Drag(750, -1350, 1050, -1350);
    CHost* lamp = Lamp();
    Command(1050, -1350, ID_DELETE);
    TakeCalls();
    ASSERT_EQ(History().Undo(), CEditHistory::EResult::Done);
    EXPECT_EQ(Lamp(100), lamp);  // the same appliance, under the host's new key
    ASSERT_EQ(History().Undo(), CEditHistory::EResult::Done);
    EXPECT_EQ(TakeCalls(), (SCalls{"AddHost 301 3 -15 0 -> 100", "MoveHost 100 -1 0"}));
    EXPECT_EQ(lamp->column, 2);
    EXPECT_EQ(lamp->light->host, lamp);
}

TEST_F(CeilingUndo, ARefusedUndoDoesWhatTheEditDoesWithSuchAnAnswer) {
    // MoveHost answered non-zero: the lamp goes with its light, and so do the steps on it.
    Command(750, -1350, ID_TURN_LEFT_90);
    Drag(750, -1350, 1050, -1350);
    Drag(150, -2850, 450, -2850, fixture.Candy(kSmallPanel));
    History().Undo();
    TakeCalls();
    moveAnswer = 1;
    const size_t lights = fixture.design->lights.size();
    EXPECT_EQ(History().Undo(), CEditHistory::EResult::Refused);
    EXPECT_EQ(TakeCalls(), SCalls{"MoveHost 7 -1 0"});
    EXPECT_EQ(Lamp(), nullptr);
    EXPECT_EQ(fixture.design->lights.size(), lights - 1);
    EXPECT_EQ(History().UndoCount(), 0u);  // the turn of the lamp went too
    EXPECT_EQ(History().RedoCount(), 1u);  // the paint stroke stays

    // The host removing the lamp at the drag itself takes the lamp's earlier steps along.
    TearDown();
    SetUp();
    Command(750, -1350, ID_TURN_LEFT_90);
    moveAnswer = 1;
    Drag(750, -1350, 1050, -1350);
    EXPECT_EQ(Lamp(), nullptr);
    EXPECT_EQ(History().UndoCount(), 0u);
    moveAnswer = 0;

    // AddHost gave no key: the lamp comes back without one, as a drop would, and the step ends.
    TearDown();
    SetUp();
    Command(750, -1350, ID_DELETE);
    addAnswer = 0;
    EXPECT_EQ(History().Undo(), CEditHistory::EResult::Refused);
    ASSERT_NE(Lamp(0), nullptr);
    EXPECT_FALSE(History().CanRedo());
}

TEST_F(CeilingUndo, PanelsLaidWhereTheLampWasGoWithTheMove) {
    // Small panels in cells 4 and 5 of the lamp's row; the lamp moves onto cell 4, and the cell it
    // leaves gets a small panel in the same step.
    Drag(1350, -1350, 1650, -1350, fixture.Candy(kSmallPanel));
    TakeCalls();
    const std::string before = State();
    Drag(750, -1350, 1350, -1350);
    const std::string after = State();
    const SCalls moved = TakeCalls();
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0], "MoveHost 7 2 0");
    EXPECT_EQ(moved[1].rfind("PlaceTiles 402 0 ", 0), 0u) << moved[1];
    EXPECT_NE(after.find("tile 402 0 2,-5..2,-5"), std::string::npos) << after;
    ASSERT_EQ(History().UndoCount(), 2u);

    ASSERT_EQ(History().Undo(), CEditHistory::EResult::Done);
    EXPECT_EQ(State(), before);
    const SCalls undone = TakeCalls();
    ASSERT_EQ(undone.size(), 2u);
    EXPECT_EQ(undone[0].rfind("RemoveTiles ", 0), 0u) << undone[0];
    EXPECT_EQ(undone[1], "MoveHost 7 -2 0");
    ASSERT_EQ(History().Redo(), CEditHistory::EResult::Done);
    EXPECT_EQ(State(), after);
    EXPECT_EQ(TakeCalls(), moved);

    // Without a way to empty the cell the move (with its panel) cannot be taken back.
    TheModule().callbacks.removeTiles = nullptr;
    EXPECT_EQ(History().Undo(), CEditHistory::EResult::Blocked);
    EXPECT_EQ(State(), after);
}

TEST_F(CeilingUndo, AnUndoneDeleteInSimpleLightingKeepsTheLampsLightDark) {
    // The lamp's light belongs to professional lighting: brought back while simple lighting is in
    // use, it comes back with its nodes, but neither shines nor shows its marker.
    const SDisplayPrefs saved = CurrentDisplayPrefs();
    CurrentDisplayPrefs().simpleLighting = true;
    CSolidLight* light = Lamp()->light;
    ASSERT_NE(light, nullptr);
    light->markerVisible = true;
    fixture.design->SwitchLighting(true);
    Command(750, -1350, ID_DELETE);
    ASSERT_EQ(History().Undo(), CEditHistory::EResult::Done);
    CHost* lamp = Lamp(100);  // the key AddHost gave it back under
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->light, light);
    EXPECT_EQ(light->host, lamp);
    ASSERT_NE(light->lightNode, nullptr);
    EXPECT_FALSE(light->lightNode->isVisible());
    ASSERT_NE(light->markerNode, nullptr);
    EXPECT_FALSE(light->markerNode->isVisible());
    CurrentDisplayPrefs() = saved;
}

TEST_F(CeilingUndo, AStrokeOverEmptyCellsWaitsForTheRemoveCallback) {
    TheModule().callbacks.removeTiles = nullptr;
    Drag(150, -2850, 450, -2850, fixture.Candy(kSmallPanel));
    TakeCalls();
    const std::string after = State();
    EXPECT_EQ(History().Undo(), CEditHistory::EResult::Blocked);
    EXPECT_NE(History().BlockedMessage(), "");
    EXPECT_EQ(State(), after);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(History().UndoCount(), 1u);
    // Over panels only, no cell has to be emptied.
    Drag(1950, -1350, 2250, -1350, fixture.Candy(kSmallPanel));
    EXPECT_EQ(History().Undo(), CEditHistory::EResult::Done);
}

TEST_F(CeilingUndo, TheCeilingImageRepaintsOnlyWhatChanged) {
    struct CRecorder : IRoofImageListener {
        void RoofImageChanged(CRoofDesign&, const SIntRect& pixels) override { painted = SIntRect::Union(painted, pixels); }
        SIntRect painted;
    } recorder;
    CRoofDesign& top = *fixture.design->TopDesign();
    ASSERT_FALSE(top.roofImage.IsEmpty());
    const SIntRect before = Lamp()->pixelRect;
    Drag(750, -1350, 1050, -1350);
    const SIntRect moved = SIntRect::Union(before, Lamp()->pixelRect);
    IRoofImageListener* scene = top.imageListener;
    top.imageListener = &recorder;
    History().Undo();
    top.imageListener = scene;
    // The listener hears image pixels, the items keep grid pixels: the sizes must agree.
    ASSERT_FALSE(recorder.painted.IsEmpty());
    EXPECT_LE(recorder.painted.right - recorder.painted.left, moved.right - moved.left);
    EXPECT_LE(recorder.painted.bottom - recorder.painted.top, moved.bottom - moved.top);
    EXPECT_LT(recorder.painted.right - recorder.painted.left + 1, top.roofImage.Width() / 2);
}

TEST_F(CeilingUndo, NothingChangedMakesNoStep) {
    Drag(750, -1350, 760, -1350);                                   // a press without a move
    Drag(1950, -1350, 2250, -1350, fixture.Candy(401));               // the same panel again
    EXPECT_EQ(History().UndoCount(), 0u);
}

TEST_F(CeilingUndo, UndoAllGoesBackToTheDesignAsOpened) {
    const std::string opened = State();
    Drag(750, -1350, 1050, -1350);
    Command(1050, -1350, ID_TURN_RIGHT_90);
    Drag(150, -2850, 750, -2550, fixture.Candy(kSmallPanel));
    int frames = 0;
    std::string told;
    CUndoCommands undo(History(), [] { return false; }, [&] { ++frames; }, [&](const std::string& m) { told = m; });
    EXPECT_EQ(undo.UndoTip(), "撤销：铺设扣板 3 × 2");
    EXPECT_TRUE(undo.UndoAll());
    EXPECT_EQ(State(), opened);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(undo.RedoTip(), "重做：移动灯具");
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(told, "");
}

TEST(UndoCommands, KeysButtonsAndDrags) {
    struct {
        int key;
        bool control, shift;
        CUndoCommands::EKey action;
    } keys[] = {
        {'Z', true, false, CUndoCommands::EKey::Undo}, {'Y', true, false, CUndoCommands::EKey::Redo},
        {'Z', true, true, CUndoCommands::EKey::Redo},  {'Z', false, false, CUndoCommands::EKey::None},
        {'Y', true, true, CUndoCommands::EKey::None},  {'X', true, false, CUndoCommands::EKey::None},
    };
    for (const auto& k : keys) EXPECT_EQ(CUndoCommands::KeyOf(k.key, k.control, k.shift), k.action) << char(k.key);

    struct CStep : CEditStep {
        std::string Name() const override { return "移动灯具"; }
        bool Undo() override { return true; }
        bool Redo() override { return true; }
        std::size_t Bytes() const override { return 8; }
    };
    CEditHistory history;
    bool dragging = true;
    int frames = 0;
    CUndoCommands undo(history, [&] { return dragging; }, [&] { ++frames; }, nullptr);
    EXPECT_EQ(undo.UndoTip(), "撤销");
    history.Push(std::make_unique<CStep>());
    EXPECT_TRUE(undo.Key('Z', true, false));  // taken, but a drag is under way
    EXPECT_EQ(history.UndoCount(), 1u);
    dragging = false;
    EXPECT_TRUE(undo.Key('Z', true, false));
    EXPECT_EQ(undo.RedoTip(), "重做：移动灯具");
    EXPECT_TRUE(undo.Key('Y', true, false));
    EXPECT_EQ(frames, 2);
    EXPECT_FALSE(undo.Redo());
    EXPECT_EQ(frames, 2);
}

}  // namespace
