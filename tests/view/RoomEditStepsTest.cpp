// Every room edit of the menus, the Delete key and the catalog drops as one step of the design's
// history, on a built scene (null driver): apply, undo, redo, undo; after each undo the written
// design is the one before the edit, after each redo the one after it, and objects taken out
// come back as the same objects.
#include <gtest/gtest.h>
#include <functional>
#include "CCubicCloakSceneNode.h"
#include "CatalogDrop.h"
#include "ContextMenu134.h"
#include "CurrentDisplayPrefs.h"
#include "SDisplayPrefs.h"
#include "CSolidDesign.h"
#include "DesignWriter.h"
#include "ViewCommandFixture.h"

using irr::core::vector3df;

namespace {

// Cases build hit records by hand instead of picking with a ray, so each edit gets exactly the
// wall, band or object it names. Run and Drop send such a record through the menu commands or the
// catalog drop, and the design's history is then stepped back and forth. Xml turns the whole
// design into text, so two states can be compared at once; what the text can't show, such as scene
// nodes and object identity, is checked through pointers. The Add helpers change the design
// directly and leave no step behind, which the step counts in the tests rely on.
class RoomEditSteps : public ::testing::Test, public CViewCommandFixture {
public:  // the cases' lambdas act through these
    SHitRecord FacilitySpot(CSolidFacility* facility) {
        SHitRecord spot;
        spot.facility = true;
        spot.hitFacility = facility;
        return spot;
    }
    SHitRecord LightSpot(CSolidLight* light) {
        SHitRecord spot;
        spot.light = true;
        spot.hitLight = light;
        return spot;
    }
    // x runs along the wall and y up from the floor. The band comes from `part` and the opening
    // from `flat`; neither is worked out from the point, so the caller has to keep them
    // consistent. `w` and `part` must be existing indexes, as nothing checks them here.
    SHitRecord WallSpot(size_t w, float x, float y, size_t part, CFlatFacility* flat = nullptr) {
        SHitRecord spot;
        spot.wall = true;
        spot.hitWall = design->walls[w].get();
        spot.wallPoint = vector3df(x, y, 0);
        spot.wallPart = spot.hitWall->parts[part].get();
        spot.flatFacility = flat;
        return spot;
    }
    SHitRecord FloorSpot(float x, float z) {
        SHitRecord spot;
        spot.floor = true;
        spot.floorPoint = vector3df(x, 0, z);
        return spot;
    }
    // The hit has to be set first: Execute gets only the command number and takes its target from
    // the stored hit, or from the site's highlighted facility for commands that act on the
    // selection.
    bool Run(const SHitRecord& spot, int command) {
        commands->SetMenuHit(spot);
        return commands->Execute(command);
    }
    // Any result other than DROP_PLACED counts as false, so a refused drop fails the case that
    // made it.
    bool Drop(const SHitRecord& spot, int key, bool shift = false) {
        SFacilityDrop drop;
        drop.scene = smgr;
        drop.simpleLighting = false;
        drop.shiftDown = shift;
        return DropFacilityOnHit(*design, spot, Facility(key), drop) == DROP_PLACED;
    }
    CFlatFacility* AddWindow(size_t wall) {
        auto flat = std::make_unique<CFlatFacility>(design->walls[wall].get());
        flat->type = &Facility(KEY_WINDOW);
        flat->model = flat->type->model;
        // A flat facility's y is the distance of its top edge below the top of the wall, the
        // opposite direction to the y of WallSpot.
        flat->x = 1000;
        flat->y = 600;
        return design->AddFlatFacility(*design->walls[wall], std::move(flat));
    }
    CSolidLight* AddUserLight() {
        auto light = design->MakeDefaultLight();
        light->centered = false;
        light->light.Position = vector3df(1000, 1500, 800);
        return design->AddLight(std::move(light));
    }
    std::string Xml() const { return WriteDesignUtf8(*design); }
};

// What a case leaves in the design, for the checks that the same objects come back.
struct SKept {
    // A case fills in only what it wants checked; a null member skips its check. The pointers do
    // not own anything, the design does.
    CSolidFacility* facility = nullptr;
    CSolidLight* light = nullptr;
    CFlatFacility* flat = nullptr;
};

}  // namespace

TEST_F(RoomEditSteps, EachEditUndoesAndRedoesToTheSameDesign) {
    using F = RoomEditSteps;
    struct {
        const char* name;  // the step's name as the buttons show it
        // Runs after the history is cleared and before the first text is taken, so whatever it
        // sets up belongs to the state that undo must return to. It must not record a step itself,
        // or the count of one would fail.
        std::function<SKept(F&)> prepare;
        std::function<bool(F&, SKept&)> act;
    } cases[] = {
        {"左转90度", [](F& f) { return SKept{f.AddTable(1000, 1000)}; },
         [](F& f, SKept& k) { return f.Run(f.FacilitySpot(k.facility), ID_TURN_LEFT_90); }},
        {"右转90度", [](F& f) { return SKept{f.AddTable(1000, 1000, 1)}; },
         [](F& f, SKept& k) { return f.Run(f.FacilitySpot(k.facility), ID_TURN_RIGHT_90); }},
        {"删除家具", [](F& f) { return SKept{f.AddTable(500, 0, 1)}; },
         [](F& f, SKept& k) { return f.Run(f.FacilitySpot(k.facility), ID_DELETE); }},
        {"删除家具",  // the Delete key
         [](F& f) {
             // The table to delete is the second of the three added here, so undo has to put it
             // back between others and not simply at the end of the list.
             f.AddTable(3000, 2000);
             SKept k{f.AddTable(1000, 1000)};
             f.AddTable(2000, 1000);
             f.site.highlighted = k.facility;
             return k;
         },
         [](F& f, SKept&) { return f.commands->DeleteHighlightedFacility(); }},
        {"解除贴墙", [](F& f) { return SKept{f.AddTable(500, 0, 1)}; },
         [](F& f, SKept& k) { return f.Run(f.FacilitySpot(k.facility), ID_DETACH_FROM_WALL); }},
        {"贴墙",
         [](F& f) {
             // The moved table starts on wall 1 at offset 700 and goes to wall 2, which already
             // holds two others. The command takes the wall from the hit and the table from the
             // highlight, so both must be set.
             f.AddTable(900, 0, 2);
             SKept k{f.AddTable(700, 0, 1)};
             f.AddTable(300, 0, 2);
             f.site.highlighted = k.facility;
             // The cast is unchecked and needs the table's cloak node to exist already and to be
             // of this class.
             static_cast<CCubicCloakSceneNode*>(k.facility->cloakNode)->ChosenFace = 3;
             return k;
         },
         [](F& f, SKept&) { return f.Run(f.WallSpot(2, 1700, 400, 0), ID_ATTACH_SELECTED_TO_WALL); }},
        {"贴地",
         [](F& f) {
             SKept k{f.AddTable(1000, 1000)};
             // A table already standing on the floor would make no step, so it is put at height
             // 300 first.
             f.design->MoveFacility(*k.facility, vector3df(0, 300, 0));
             f.site.highlighted = k.facility;
             return k;
         },
         [](F& f, SKept&) { return f.Run(f.FloorSpot(0, 0), ID_ONTO_FLOOR); }},
        {"贴顶",
         [](F& f) {
             SKept k{f.AddTable(1000, 1000)};
             f.site.highlighted = k.facility;
             return k;
         },
         [](F& f, SKept&) { return f.Run(f.FloorSpot(0, 0), ID_UP_TO_CEILING); }},
        {"删除光源",
         [](F& f) {
             SKept k;
             k.light = f.AddUserLight();
             // A second light at the same position stays in the design, so only the pointer check
             // tells whether the deleted one itself came back.
             f.AddUserLight();
             return k;
         },
         [](F& f, SKept& k) { return f.Run(f.LightSpot(k.light), ID_DELETE); }},
        {"删除光源",  // a lamp's light is switched off and hidden
         [](F& f) {
             SKept k;
             k.light = f.AddLamp(2, 1, 43)->light;
             return k;
         },
         [](F& f, SKept& k) { return f.Run(f.LightSpot(k.light), ID_DELETE); }},
        {"瓷砖尺寸",
         [](F& f) {
             f.owner.answerWidth = 305;
             f.owner.answerHeight = 123;
             return SKept{};
         },
         [](F& f, SKept&) { return f.Run(f.WallSpot(1, 300, 2000, 2), ID_WALL_TILE_SIZE); }},
        {"瓷砖尺寸",  // every wall
         [](F& f) {
             f.owner.answerWidth = 400;
             f.owner.answerHeight = 400;
             f.owner.answerAllWalls = true;
             return SKept{};
         },
         [](F& f, SKept&) { return f.Run(f.WallSpot(1, 300, 2000, 2), ID_WALL_TILE_SIZE); }},
        {"门窗尺寸",
         [](F& f) {
             f.owner.answerWidth = 1500;
             f.owner.answerHeight = 900;
             SKept k;
             k.flat = f.AddWindow(0);
             return k;
         },
         [](F& f, SKept& k) { return f.Run(f.WallSpot(0, 1500, 1300, 0, k.flat), ID_OPENING_SIZE); }},
        {"删除门窗",
         [](F& f) {
             SKept k;
             // The size case before this one left its window at the same place in wall 0, so the
             // point alone could not tell the two apart; the hit names the window by pointer.
             k.flat = f.AddWindow(0);
             f.AddWindow(0)->x = 2500;
             return k;
         },
         [](F& f, SKept& k) { return f.Run(f.WallSpot(0, 1500, 1300, 0, k.flat), ID_DELETE_OPENING); }},
        {"地砖尺寸",
         [](F& f) {
             f.owner.answerWidth = 450;
             f.owner.answerHeight = 300;
             return SKept{};
         },
         [](F& f, SKept&) { return f.Run(f.FloorSpot(100, 100), ID_FLOOR_TILE_SIZE); }},
        {"放置家具", [](F&) { return SKept{}; }, [](F& f, SKept&) { return f.Drop(f.FloorSpot(1500, 1200), KEY_TABLE); }},
        {"放置家具",  // dropped on a wall, it stands free beside it
         [](F&) { return SKept{}; }, [](F& f, SKept&) { return f.Drop(f.WallSpot(0, 1000, 1200, 0), KEY_TABLE); }},
        {"放置家具",  // a door as a model stays in the wall and cuts its bands
         [](F&) { return SKept{}; }, [](F& f, SKept&) { return f.Drop(f.WallSpot(0, 2000, 1200, 0), KEY_DOOR_3D); }},
        {"放置门窗", [](F&) { return SKept{}; }, [](F& f, SKept&) { return f.Drop(f.WallSpot(1, 1500, 1400, 0), KEY_WINDOW); }},
        {"铺设墙砖", [](F&) { return SKept{}; }, [](F& f, SKept&) { return f.Drop(f.WallSpot(1, 100, 2000, 2), KEY_WALL_TILE); }},
        {"铺设墙砖",  // Shift: the same band of every wall
         [](F& f) {
             // Gives one wall a tile width of its own, so undo has to restore each wall's former
             // value and not one value for the whole band.
             f.design->walls[1]->parts[0]->tileWidth = 123;
             return SKept{};
         },
         [](F& f, SKept&) { return f.Drop(f.WallSpot(1, 100, 300, 0), KEY_WALL_TILE, true); }},
        {"铺设腰花",
         [](F& f) {
             // Every wall first gets another type in band 1, because dropping a waistline that all
             // walls already have makes no step.
             f.design->SetBandTypeForAllWalls(1, &f.Facility(-4));
             return SKept{};
         },
         [](F& f, SKept&) { return f.Drop(f.FloorSpot(10, 10), KEY_WAISTLINE); }},
        {"铺设地砖",
         [](F& f) {
             // A size of 700 by 700 makes the old floor recognisable after undo. The tile is then
             // dropped on a wall spot and must still be placed.
             f.design->floor->tileWidth = f.design->floor->tileHeight = 700;
             return SKept{};
         },
         [](F& f, SKept&) { return f.Drop(f.WallSpot(0, 10, 10, 0), KEY_FLOOR_TILE); }},
        {"放置光源", [](F&) { return SKept{}; }, [](F& f, SKept&) { return f.Drop(f.FloorSpot(1000, 800), KEY_LIGHT_SOURCE); }},
    };
    // All cases run on one design that is never rebuilt. The last undo takes back only the edit,
    // so objects added by `prepare` stay and pile up for the cases that follow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        design->history.Clear();
        SKept kept = c.prepare(*this);
        const std::string before = Xml();
        ASSERT_TRUE(c.act(*this, kept));
        const std::string after = Xml();
        // Without a visible change the comparisons after undo and redo would pass even if neither
        // did anything. Comparing to a bool also keeps a failure from printing two whole designs.
        ASSERT_FALSE(before == after);
        // An edit that touches every wall still has to be a single step.
        ASSERT_EQ(design->history.UndoCount(), 1u);
        EXPECT_EQ(design->history.NextUndo()->Name(), c.name);
        // Round 0 undoes and redoes, round 1 undoes and leaves. The second undo shows that the
        // object also survives a redo, and that the case ends with its edit taken back.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(design->history.Undo(), CEditHistory::EResult::Done);
            EXPECT_TRUE(Xml() == before);
            EXPECT_TRUE(!kept.facility || design->HasFacility(kept.facility));
            EXPECT_TRUE(!kept.light || design->HasLight(kept.light));
            EXPECT_TRUE(!kept.flat || design->HasFlatFacility(kept.flat));
            if (round == 1) break;
            EXPECT_EQ(design->history.Redo(), CEditHistory::EResult::Done);
            EXPECT_TRUE(Xml() == after);
        }
        EXPECT_EQ(design->history.RedoCount(), 1u);
        // Nodes and lists are whole again: the next case starts from this design.
        site.highlighted = nullptr;
        owner.answerAllWalls = false;
    }
}

TEST_F(RoomEditSteps, ObjectsThatComeBackHaveTheirNodesAndPlaces) {
    CSolidFacility* door = nullptr;
    SFacilityDrop drop;
    drop.scene = smgr;
    ASSERT_EQ(DropFacilityOnHit(*design, WallSpot(0, 2000, 1200, 0), Facility(KEY_DOOR_3D), drop), DROP_PLACED);
    // A placed facility goes to the end of the list, so the door must be fetched before the table
    // is added behind it.
    door = design->facilities.back().get();
    CSolidFacility* table = AddTable(1000, 1000);
    ASSERT_TRUE(Run(FacilitySpot(door), ID_DELETE));
    EXPECT_TRUE(design->walls[0]->openings.empty());
    // The deleted door can still be read because the step keeps the object alive; only its scene
    // node is gone.
    EXPECT_EQ(door->node, nullptr);
    ASSERT_EQ(design->history.Undo(), CEditHistory::EResult::Done);
    EXPECT_EQ(design->facilities.front().get(), door);  // before the table, where it was
    EXPECT_EQ(design->facilities.back().get(), table);
    // Comparing the whole list also catches a door entered twice.
    EXPECT_EQ(design->walls[0]->openings, std::vector<CSolidFacility*>{door});
    EXPECT_NE(door->node, nullptr);

    CurrentDisplayPrefs().simpleLighting = false;  // the user lights shine
    CSolidLight* light = AddUserLight();
    ASSERT_TRUE(Run(LightSpot(light), ID_DELETE));
    ASSERT_EQ(design->history.Undo(), CEditHistory::EResult::Done);
    ASSERT_NE(light->markerNode, nullptr);
    // The node's visibility and the light's own flag are separate values, and both have to come
    // back.
    EXPECT_TRUE(light->markerNode->isVisible());
    EXPECT_TRUE(light->markerVisible);
    // The preferences are shared beyond this test, so the defaults are put back for the tests
    // after it.
    CurrentDisplayPrefs() = SDisplayPrefs();
}

TEST_F(RoomEditSteps, ActionsThatChangeNothingMakeNoStep) {
    CSolidFacility* table = AddTable(1000, 1000);
    site.highlighted = table;
    CFlatFacility* window = AddWindow(0);
    // Read before any case runs, so it is the size of the untouched floor.
    const SSizeMM floorTile = design->floor->TileSize();
    const struct {
        const char* what;
        std::function<bool()> act;
    } cases[] = {
        {"onto the floor where it stands", [&] { return Run(FloorSpot(0, 0), ID_ONTO_FLOOR); }},
        {"size dialog cancelled",
         [&] {
             owner.confirmSize = false;
             const bool done = Run(FloorSpot(0, 0), ID_FLOOR_TILE_SIZE);
             owner.confirmSize = true;
             return done;
         }},
        {"the size the window has",
         [&] {
             // The window and the dialog's answer get the same 1300 by 1100, so confirming changes
             // nothing.
             window->width = owner.answerWidth = 1300;
             window->height = owner.answerHeight = 1100;
             return Run(WallSpot(0, 1500, 1300, 0, window), ID_OPENING_SIZE);
         }},
        {"the floor tile it has", [&] {
             owner.answerWidth = floorTile.width;
             owner.answerHeight = floorTile.height;
             design->floor->tileWidth = floorTile.width;
             design->floor->tileHeight = floorTile.height;
             return Run(FloorSpot(0, 0), ID_FLOOR_TILE_SIZE);
         }},
        {"the waistline every wall has", [&] {
             Drop(FloorSpot(10, 10), KEY_WAISTLINE);
             // The first drop may change the walls and record a step; clearing here leaves only
             // the second drop to be counted.
             design->history.Clear();
             return Drop(FloorSpot(10, 10), KEY_WAISTLINE);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        design->history.Clear();
        // The result is ignored on purpose: what counts is that the history stays empty, whatever
        // the command reports.
        c.act();
        EXPECT_EQ(design->history.UndoCount(), 0u);
    }
}

TEST_F(RoomEditSteps, AStepWhoseObjectWentLeavesTheHistoryAndChangesNothing) {
    CSolidFacility* table = AddTable(1000, 1000);
    CSolidLight* light = AddUserLight();
    ASSERT_TRUE(Run(FacilitySpot(table), ID_TURN_LEFT_90));
    ASSERT_TRUE(Run(LightSpot(light), ID_DELETE));
    // The history now holds the turn below the light's deletion, and the turn refers to a table
    // that is no longer in the design.
    design->DeleteFacility(table);  // behind the history's back
    ASSERT_EQ(design->history.Undo(), CEditHistory::EResult::Done);  // the light comes back
    const std::string now = Xml();
    EXPECT_EQ(design->history.Undo(), CEditHistory::EResult::Refused);
    EXPECT_TRUE(Xml() == now);
    // The refused turn is dropped and does not move to the redo side: of the two steps, only the
    // light's deletion is left, waiting for redo.
    EXPECT_EQ(design->history.UndoCount(), 0u);
    EXPECT_EQ(design->history.RedoCount(), 1u);
}
