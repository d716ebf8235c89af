// The context menus and commands of the 3D view and the catalog drop rules on a built scene
// (null driver): which pop-up and gray items a pick gets, each command's effect on the design,
// the host callbacks with their arguments, and objects removed before a command runs.
#include <gtest/gtest.h>
#include <algorithm>
#include "CCandyType.h"
#include "CCubicCloakSceneNode.h"
#include "CSolidDesign.h"
#include "CatalogDrop.h"
#include "ContextMenu134.h"
#include "ViewCommandFixture.h"

using irr::core::vector3df;

namespace {

// Returns a copy, so a result held by a test does not change with later callbacks.
std::vector<std::string> Calls() {
    return CallbackLog().calls;
}

// GoogleTest creates a new object for each test, so each one starts with a fresh room, catalog and
// call log. The spots are filled in by hand without casting a ray; fields a helper does not set
// keep their defaults.
class ViewCommands : public ::testing::Test, public CViewCommandFixture {
protected:
    SHitRecord FacilitySpot(CSolidFacility* facility, int face = 0) {
        SHitRecord spot;
        spot.facility = true;
        spot.hitFacility = facility;
        spot.chosenFace = face;
        return spot;
    }
    // A null host stands for bare ceiling. ceilingTouched is set as well because the drop of a
    // ceiling product depends on it, not on the winning category.
    SHitRecord HostSpot(CHost* host) {
        SHitRecord spot;
        spot.ceiling = true;
        spot.ceilingTouched = true;
        spot.ceilingHost = host;
        return spot;
    }
    SHitRecord LightSpot(CSolidLight* light) {
        SHitRecord spot;
        spot.light = true;
        spot.hitLight = light;
        return spot;
    }
    // Wall w at x along it and y up; part and opening as the wall's point lookup finds them.
    SHitRecord WallSpot(size_t w, float x, float y, size_t part, CFlatFacility* flat = nullptr) {
        // The caller names both the height and the part, and nothing here checks that they agree.
        // `part` must be a valid index into the wall's parts.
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
    // Execute acts on the hit stored by SetMenuHit, so the hit has to be set first. The result
    // tells whether the command was carried out; refused and cancelled commands give false.
    bool Run(const SHitRecord& spot, int command) {
        commands->SetMenuHit(spot);
        return commands->Execute(command);
    }
    // No size is set here; the window then counts as 1200 x 1000, as its catalog row says. y runs
    // down from the top of the wall, so in a 2400 high wall it covers 1000..2200 along the wall
    // and 800..1800 above the floor. The tests' point (1500, 1300) lies inside it.
    CFlatFacility* AddWindow(size_t wall) {
        auto flat = std::make_unique<CFlatFacility>(design->walls[wall].get());
        flat->type = &Facility(KEY_WINDOW);
        flat->model = flat->type->model;
        flat->x = 1000;
        flat->y = 600;
        return design->AddFlatFacility(*design->walls[wall], std::move(flat));
    }
    // Compares addresses only and never reads through `f`, so it may be called with a pointer to a
    // facility that has already been deleted.
    bool HasFacility(const CSolidFacility* f) const {
        for (const auto& p : design->facilities)
            if (p.get() == f) return true;
        return false;
    }
};

}  // namespace

TEST_F(ViewCommands, MenuPlanFollowsTheHit) {
    CSolidFacility* free = AddTable(1000, 1000);
    CSolidFacility* attached = AddTable(500, 0, 1);
    CHost* lamp = AddLamp(2, 1, 40);
    // AddLamp has just appended this light, so it is the last one; adding another light before
    // this line would pick the wrong one. The centred light lives in a separate list,
    // defaultLights.
    CSolidLight* own = design->lights.back().get();  // the lamp's light
    CSolidLight* centred = design->defaultLights.front().get();
    CFlatFacility* window = AddWindow(0);
    SHitRecord noHost = HostSpot(nullptr);
    // A popup of -1 means that no menu opens. The grayed and removed lists are compared whole, so
    // an extra item fails as well as a missing one. Light setup on a host is gray for two separate
    // reasons, simple lighting and a view of the ceiling alone, and each has its own row.
    struct Case {
        const char* name;
        SHitRecord spot;
        bool wholeRoom, simple;
        CSolidFacility* highlighted;
        int popup;
        std::vector<int> grayed, removed;
    } cases[] = {
        {"free facility", FacilitySpot(free), true, false, free, POPUP_FACILITY, {ID_DETACH_FROM_WALL}, {ID_ATTACH_TO_WALL}},
        {"attached facility", FacilitySpot(attached), true, false, attached, POPUP_FACILITY, {}, {ID_ATTACH_TO_WALL}},
        {"light", LightSpot(own), true, false, nullptr, POPUP_LIGHT, {}, {}},
        {"centred light", LightSpot(centred), true, true, nullptr, POPUP_LIGHT, {ID_DELETE}, {}},
        {"host", HostSpot(lamp), true, false, nullptr, POPUP_CEILING_HOST, {}, {}},
        {"host, simple lighting", HostSpot(lamp), true, true, nullptr, POPUP_CEILING_HOST, {ID_LIGHT_SETUP}, {}},
        {"host, ceiling only", HostSpot(lamp), false, false, nullptr, POPUP_CEILING_HOST, {ID_LIGHT_SETUP}, {}},
        {"ceiling without host", noHost, true, false, nullptr, -1, {}, {}},
        {"wall, nothing highlighted", WallSpot(1, 300, 300, 0), true, false, nullptr, POPUP_WALL,
         {ID_ATTACH_SELECTED_TO_WALL}, {}},
        {"wall, a facility highlighted", WallSpot(1, 300, 300, 0), true, false, free, POPUP_WALL, {}, {}},
        {"opening", WallSpot(0, 1500, 1300, 0, window), true, false, free, POPUP_WALL_OPENING, {}, {}},
        {"floor", FloorSpot(100, 100), true, false, nullptr, POPUP_FLOOR, {}, {}},
        {"nothing", SHitRecord(), true, false, nullptr, -1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SContextMenuPlan plan = PlanContextMenu(c.spot, c.wholeRoom, c.simple, c.highlighted);
        EXPECT_EQ(plan.popup, c.popup);
        EXPECT_EQ(plan.grayed, c.grayed);
        EXPECT_EQ(plan.removed, c.removed);
    }
}

TEST_F(ViewCommands, DeleteTakesEachKindOfObjectAway) {
    CSolidFacility* table = AddTable(1000, 1000);
    // Highlighted first, to show that deleting the facility also clears the highlight, which would
    // otherwise point at a freed object.
    site.highlighted = table;
    EXPECT_TRUE(Run(FacilitySpot(table), ID_DELETE));
    EXPECT_FALSE(HasFacility(table));
    EXPECT_EQ(site.highlighted, nullptr);
    EXPECT_EQ(site.frames, 1);

    // A lamp's light is only switched off and hidden; the lamp keeps it.
    CHost* lamp = AddLamp(2, 1, 40);
    CSolidLight* lampLight = lamp->light;
    ASSERT_TRUE(lampLight && lampLight->lightNode && lampLight->markerNode);
    EXPECT_TRUE(Run(LightSpot(lampLight), ID_DELETE));
    EXPECT_EQ(lamp->light, lampLight);
    EXPECT_FALSE(lampLight->enabled);
    EXPECT_FALSE(lampLight->markerVisible);
    EXPECT_FALSE(lampLight->lightNode->isVisible());
    EXPECT_FALSE(lampLight->markerNode->isVisible());

    // A light of its own goes; the centred light cannot be deleted.
    auto light = std::make_unique<CSolidLight>(design.get());
    CSolidLight* placed = design->AddLight(std::move(light));
    // Counted with both the placed light and the lamp's light in the list. The placed one goes
    // first, leaving one less; the lamp's goes with its lamp at the end, leaving two less.
    const size_t lights = design->lights.size();
    EXPECT_TRUE(Run(LightSpot(placed), ID_DELETE));
    EXPECT_EQ(design->lights.size(), lights - 1);
    CSolidLight* centred = design->defaultLights.front().get();
    EXPECT_FALSE(Run(LightSpot(centred), ID_DELETE));
    EXPECT_EQ(design->defaultLights.front().get(), centred);

    // The host hears DeleteHost before the lamp and its light go.
    EXPECT_TRUE(Run(HostSpot(lamp), ID_DELETE));
    // The log covers the whole test, so this also shows that deleting the facility and the lights
    // told the host nothing.
    EXPECT_EQ(Calls(), std::vector<std::string>{"DeleteHost 40"});
    EXPECT_TRUE(design->TopDesign()->hosts.empty());
    EXPECT_EQ(design->lights.size(), lights - 2);
}

TEST_F(ViewCommands, TurnsFacilitiesAndHosts) {
    CSolidFacility* table = AddTable(1000, 1000);
    // Left adds 90 and right takes 90 away, with the result kept within a full circle: 0 to 90,
    // back to 0, then 270 instead of -90.
    EXPECT_TRUE(Run(FacilitySpot(table), ID_TURN_LEFT_90));
    EXPECT_FLOAT_EQ(table->angle, 90);
    EXPECT_TRUE(Run(FacilitySpot(table), ID_TURN_RIGHT_90));
    EXPECT_TRUE(Run(FacilitySpot(table), ID_TURN_RIGHT_90));
    EXPECT_FLOAT_EQ(table->angle, 270);

    CHost* lamp = AddLamp(2, 1, 41);
    EXPECT_TRUE(Run(HostSpot(lamp), ID_TURN_LEFT_90));
    EXPECT_EQ(lamp->rotation, 90);
    EXPECT_TRUE(Run(HostSpot(lamp), ID_TURN_RIGHT_90));
    EXPECT_TRUE(Run(HostSpot(lamp), ID_TURN_RIGHT_90));
    EXPECT_EQ(lamp->rotation, 270);
    // The host is told the turn, not the resulting angle. The second call takes the lamp from 90
    // to 0 and the third from 0 to 270, yet both report 270, which is a right turn written as a
    // positive angle.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"RotateHost 41 90", "RotateHost 41 270", "RotateHost 41 270"}));
    // A lamp turned a quarter covers the cells of its other side.
    EXPECT_EQ(lamp->lastColumn - lamp->column, 0);
    // Both sides of the lamp, 300 and 600, fit into one 600 cell, so its first and last cell are
    // the same whichever way it is turned.
    EXPECT_EQ(lamp->lastRow - lamp->row, 0);
    // One frame for each of the six turns, three of the table and three of the lamp.
    EXPECT_EQ(site.frames, 6);
}

TEST_F(ViewCommands, PropertiesAndLightSetupGoToTheOwner) {
    CSolidFacility* table = AddTable(1000, 1000);
    EXPECT_TRUE(Run(FacilitySpot(table), ID_PROPERTIES));
    EXPECT_EQ(owner.propertiesOf, table);
    CHost* lamp = AddLamp(2, 1, 42);
    // On a light, ID_PROPERTIES leads to the light setup instead of the facility properties. The
    // host passed is null even though a lamp owns this light; only the command on the lamp itself
    // passes both.
    EXPECT_TRUE(Run(LightSpot(lamp->light), ID_PROPERTIES));
    EXPECT_EQ(owner.lightSetupLight, lamp->light);
    EXPECT_EQ(owner.lightSetupHost, nullptr);
    // The dialogs draw their own frames.
    EXPECT_EQ(site.frames, 0);
    EXPECT_TRUE(Run(HostSpot(lamp), ID_LIGHT_SETUP));
    EXPECT_EQ(owner.lightSetupLight, lamp->light);
    EXPECT_EQ(owner.lightSetupHost, lamp);
    EXPECT_EQ(owner.lightSetups, 2);
}

TEST_F(ViewCommands, AttachDetachFloorAndCeiling) {
    CSolidFacility* table = AddTable(500, 0, 1);
    CWall* wall1 = design->walls[1].get();
    EXPECT_TRUE(Run(FacilitySpot(table), ID_DETACH_FROM_WALL));
    EXPECT_EQ(table->wall, nullptr);
    // The link between facility and wall is kept in three places: the facility's wall, its side
    // (-1 when free) and the wall's own list. Detaching must clear them together.
    EXPECT_EQ(table->wallSide, -1);
    EXPECT_TRUE(wall1->facilities.empty());

    // Attaching needs a highlighted facility; its cloak's face is the side turned to the wall,
    // and a face that names no side gives side 0.
    EXPECT_FALSE(Run(WallSpot(2, 700, 400, 0), ID_ATTACH_SELECTED_TO_WALL));
    // The wall comes from the hit but the facility comes from the site's highlight, so the command
    // is refused while either is missing.
    site.highlighted = table;
    auto* cloak = static_cast<CCubicCloakSceneNode*>(table->cloakNode);
    ASSERT_NE(cloak, nullptr);
    // Faces 2 and 3 are taken over as the side; 6, -1 and 4 are the ones that fall back to 0.
    const struct {
        int face, side;
    } faces[] = {{2, 2}, {3, 3}, {6, 0}, {-1, 0}, {4, 0}};
    for (const auto& f : faces) {
        SCOPED_TRACE(f.face);
        cloak->ChosenFace = f.face;
        // From the second round on, the table already hangs on wall 2, so attaching again to the
        // same wall has to work and update the side. X is then the distance along the wall, taken
        // from the hit point.
        EXPECT_TRUE(Run(WallSpot(2, 700, 400, 0), ID_ATTACH_SELECTED_TO_WALL));
        EXPECT_EQ(table->wall, design->walls[2].get());
        EXPECT_EQ(table->wallSide, f.side);
        EXPECT_FLOAT_EQ(table->position.X, 700);
    }

    // Lifted off the floor so that the next command has something to change. Both height commands
    // move the highlighted table; the hit names only a wall.
    table->position.Y = 300;
    EXPECT_TRUE(Run(WallSpot(2, 700, 400, 0), ID_ONTO_FLOOR));
    EXPECT_FLOAT_EQ(table->position.Y, 0);
    EXPECT_TRUE(Run(WallSpot(2, 700, 400, 0), ID_UP_TO_CEILING));
    // position.Y is the underside, so a 750 high table against the 2400 ceiling stands at 1650.
    EXPECT_FLOAT_EQ(table->position.Y, 2400 - 750);
    site.highlighted = nullptr;
    // With no highlight the command is refused, and the table keeps its 1650.
    EXPECT_FALSE(Run(FloorSpot(0, 0), ID_ONTO_FLOOR));
    EXPECT_FLOAT_EQ(table->position.Y, 2400 - 750);
}

TEST_F(ViewCommands, SizeCommandsAskTheSizeDialog) {
    CWallPart& part = *design->walls[1]->parts[2];
    // Taken before the command runs, because the dialog must open with the size in force at that
    // moment, not with the answer.
    const SSizeMM before = part.TileSize();
    owner.answerWidth = 305;
    owner.answerHeight = 123;
    owner.answerAllWalls = false;
    EXPECT_TRUE(Run(WallSpot(1, 300, 2000, 2), ID_WALL_TILE_SIZE));
    ASSERT_EQ(owner.asked.size(), 1u);
    EXPECT_EQ(owner.asked[0].title, "瓷砖尺寸");
    EXPECT_EQ(owner.asked[0].width, before.width);
    EXPECT_EQ(owner.asked[0].height, before.height);
    EXPECT_EQ(owner.asked[0].decimals, 1);
    EXPECT_TRUE(owner.asked[0].offerAllWalls);
    EXPECT_EQ(part.tileWidth, 305);
    EXPECT_EQ(part.tileHeight, 123);
    // 0 means that a part has no tile size of its own. Without the all-walls option the same band
    // of the other walls must stay at 0.
    EXPECT_EQ(design->walls[0]->parts[2]->tileWidth, 0);

    owner.answerAllWalls = true;
    owner.answerWidth = 400;
    EXPECT_TRUE(Run(WallSpot(1, 300, 2000, 2), ID_WALL_TILE_SIZE));
    // The option spreads the size over the walls but not over the bands: part 2 becomes 400 on
    // each wall, while part 0 stays without a size of its own.
    for (const auto& wall : design->walls) {
        EXPECT_EQ(wall->parts[2]->tileWidth, 400);
        EXPECT_EQ(wall->parts[0]->tileWidth, 0);
    }

    CFlatFacility* window = AddWindow(0);
    owner.answerWidth = 1500;
    owner.answerHeight = 900;
    EXPECT_TRUE(Run(WallSpot(0, 1500, 1300, 0, window), ID_OPENING_SIZE));
    EXPECT_EQ(owner.asked.back().title, "门窗尺寸");
    EXPECT_EQ(owner.asked.back().width, 1200);
    EXPECT_EQ(owner.asked.back().height, 1000);
    EXPECT_EQ(owner.asked.back().decimals, 0);
    // answerAllWalls is still true from the tile step, but an opening does not offer the option,
    // so EditSize hands back false for it.
    EXPECT_FALSE(owner.asked.back().offerAllWalls);
    EXPECT_EQ(window->width, 1500);
    EXPECT_EQ(window->height, 900);

    owner.answerWidth = 450;
    owner.answerHeight = 450;
    EXPECT_TRUE(Run(FloorSpot(100, 100), ID_FLOOR_TILE_SIZE));
    EXPECT_EQ(owner.asked.back().title, "地砖尺寸");
    EXPECT_EQ(design->floor->tileWidth, 450);
    EXPECT_EQ(design->floor->tileHeight, 450);

    // Cancel changes nothing.
    owner.confirmSize = false;
    EXPECT_FALSE(Run(FloorSpot(100, 100), ID_FLOOR_TILE_SIZE));
    EXPECT_EQ(design->floor->tileWidth, 450);

    // The cancel set above concerns only the size dialog and does not stop an opening from being
    // deleted.
    EXPECT_TRUE(Run(WallSpot(0, 1500, 1300, 0, window), ID_DELETE_OPENING));
    EXPECT_TRUE(design->walls[0]->flatFacilities.empty());
}

TEST_F(ViewCommands, NoCommandActsOnARemovedObject) {
    CSolidFacility* table = AddTable(1000, 1000);
    // The spot keeps a raw pointer that dangles after the delete. A command therefore has to find
    // the object among those the design still holds before it reads anything through the pointer.
    const SHitRecord tableSpot = FacilitySpot(table);
    EXPECT_TRUE(Run(tableSpot, ID_DELETE));
    // The same spot again, as a stale hit record would give it.
    for (int command : {ID_DELETE, ID_TURN_LEFT_90, ID_PROPERTIES, ID_DETACH_FROM_WALL}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(Run(tableSpot, command));
    }
    EXPECT_EQ(owner.propertiesOf, nullptr);

    CHost* lamp = AddLamp(2, 1, 43);
    const SHitRecord lampSpot = HostSpot(lamp);
    // Removed through the design, not through a command, so no DeleteHost is logged. The refused
    // commands must not call the host either, which is why the log is still empty below.
    design->DeleteHost(lamp);  // as a refused move removes it
    EXPECT_FALSE(Run(lampSpot, ID_TURN_RIGHT_90));
    EXPECT_FALSE(Run(lampSpot, ID_DELETE));
    EXPECT_FALSE(Run(lampSpot, ID_LIGHT_SETUP));
    EXPECT_TRUE(Calls().empty());

    CFlatFacility* window = AddWindow(0);
    const SHitRecord windowSpot = WallSpot(0, 1500, 1300, 0, window);
    // Here the wall in the spot is still valid and only the opening is gone, so checking the wall
    // alone would not be enough.
    EXPECT_TRUE(Run(windowSpot, ID_DELETE_OPENING));
    EXPECT_FALSE(Run(windowSpot, ID_OPENING_SIZE));
    EXPECT_FALSE(Run(windowSpot, ID_DELETE_OPENING));

    // A highlight that outlived its facility.
    site.highlighted = table;
    // The highlight is a raw pointer too and gets the same check, both for the Delete key and for
    // attaching to a wall.
    EXPECT_FALSE(commands->DeleteHighlightedFacility());
    EXPECT_FALSE(Run(WallSpot(1, 10, 10, 0), ID_ATTACH_SELECTED_TO_WALL));
}

TEST_F(ViewCommands, DeleteKeyDeletesTheHighlightedFacility) {
    CSolidFacility* table = AddTable(1000, 1000);
    // This path uses no menu hit, only the site's highlight. With nothing highlighted it is
    // refused and draws nothing, so the frame count at the end is 1.
    EXPECT_FALSE(commands->DeleteHighlightedFacility());
    site.highlighted = table;
    EXPECT_TRUE(commands->DeleteHighlightedFacility());
    EXPECT_FALSE(HasFacility(table));
    EXPECT_EQ(site.highlighted, nullptr);
    EXPECT_EQ(site.frames, 1);
}

// ---- Drops ----

TEST_F(ViewCommands, CeilingProductOnTheGridCell) {
    CRoofDesign& top = *design->TopDesign();
    SHitRecord spot = FloorSpot(1300, 700);  // the floor won, but the ray met the ceiling too
    spot.ceilingTouched = true;
    // The cell matches the point on the 600 grid: 1300 / 600 gives column 2 and 700 / 600 gives
    // row 1.
    spot.ceilingPlanPoint = RPoint{1300, 700};
    spot.ceilingColumn = 2;
    spot.ceilingRow = 1;
    CHost* host = DropCandyOnHit(*design, spot, Candy(KEY_LAMP));
    ASSERT_NE(host, nullptr);
    // The cell in the frame of the design XML, from the ceiling's first column and row.
    const std::string expected = "AddHost 301 " + std::to_string(2 + top.firstColumn) + " " +
                                 std::to_string(1 + top.firstRow) + " 0";
    EXPECT_EQ(Calls(), std::vector<std::string>{expected});
    // The key is the one the addHost callback returned; a fresh log hands out 7 first.
    EXPECT_EQ(host->key, 7);
    EXPECT_EQ(host->column, 2);
    EXPECT_EQ(host->row, 1);
    EXPECT_FALSE(host->freePlacement);
    EXPECT_EQ(top.hosts.back().get(), host);

    // Without contact with the ceiling nothing is placed and the host is not asked for a key, so
    // the log stays at one call.
    spot.ceilingTouched = false;
    EXPECT_EQ(DropCandyOnHit(*design, spot, Candy(KEY_LAMP)), nullptr);
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(ViewCommands, FreePlacementIsReportedShiftedByTheAlignedBounds) {
    CRoofDesign& top = *design->TopDesign();
    // A room whose aligned bounds do not start at the origin shows the shift.
    top.alignedBounds.left = -600;
    // The bounds' corner is added to the plan point: 1234 + (-600) = 634 and 567 + (-300) = 267.
    // The angle of 90 comes from the lamp's catalog row.
    top.alignedBounds.top = -300;
    SHitRecord spot = HostSpot(nullptr);
    spot.ceilingPlanPoint = RPoint{1234, 567};
    CHost* host = DropCandyOnHit(*design, spot, Candy(KEY_FREE_LAMP));
    ASSERT_NE(host, nullptr);
    // Reported shifted by the aligned bounds' left and top; the host stays at the plan point.
    EXPECT_EQ(Calls(), std::vector<std::string>{"AddHost 302 634 267 90"});
    EXPECT_TRUE(host->freePlacement);
    EXPECT_DOUBLE_EQ(host->placedRect.left, 1234);
    EXPECT_DOUBLE_EQ(host->placedRect.top, 567);
    EXPECT_EQ(host->rotation, 90);
}

TEST_F(ViewCommands, FacilityDropRules) {
    SFacilityDrop drop;
    drop.scene = smgr;
    drop.simpleLighting = false;
    const size_t facilities = design->facilities.size();

    // A mesh model is measured from its mesh and stands on the floor where it was dropped.
    EXPECT_EQ(DropFacilityOnHit(*design, FloorSpot(1500, 1200), Facility(KEY_TABLE), drop), DROP_PLACED);
    ASSERT_EQ(design->facilities.size(), facilities + 1);
    CSolidFacility* table = design->facilities.back().get();
    // The catalog row gives 0 x 0 for this model, so these numbers can only come from the box mesh
    // the fixture registered.
    EXPECT_NEAR(table->size.X, 800, 1);
    EXPECT_NEAR(table->size.Y, 750, 1);
    EXPECT_NEAR(table->size.Z, 600, 1);
    EXPECT_EQ(table->position, vector3df(1500, 0, 1200));
    EXPECT_EQ(table->wall, nullptr);
    ASSERT_NE(table->cloakNode, nullptr);
    EXPECT_FALSE(table->cloakNode->isVisible());

    // On the ceiling it hangs from it.
    SHitRecord ceiling = HostSpot(nullptr);
    // Y is 0 because the point is in the ceiling's own coordinates. The height in the room comes
    // from the ceiling instead: 2400 less the table's 750.
    ceiling.ceilingPoint = vector3df(800, 0, 900);
    EXPECT_EQ(DropFacilityOnHit(*design, ceiling, Facility(KEY_TABLE), drop), DROP_PLACED);
    EXPECT_EQ(design->facilities.back()->position, vector3df(800, 2400 - 750, 900));

    // Dropped on a wall, furniture stands free at once where it landed; a door stays in the wall.
    EXPECT_EQ(DropFacilityOnHit(*design, WallSpot(0, 1000, 1200, 0), Facility(KEY_TABLE), drop), DROP_PLACED);
    CSolidFacility* byWall = design->facilities.back().get();
    EXPECT_EQ(byWall->wall, nullptr);
    // The table is centred on the point in height, so its underside is half of 750 below 1200, at
    // 825. WallToRoom turns that wall position into the room position expected of a free facility.
    const vector3df landed = WallToRoom(*design->walls[0], vector3df(1000, 1200 - 375, 0));
    EXPECT_NEAR(byWall->position.X, landed.X, 0.01);
    EXPECT_NEAR(byWall->position.Y, landed.Y, 0.01);
    EXPECT_NEAR(byWall->position.Z, landed.Z, 0.01);
    EXPECT_EQ(DropFacilityOnHit(*design, WallSpot(0, 2000, 1200, 0), Facility(KEY_DOOR_3D), drop), DROP_PLACED);
    CSolidFacility* door = design->facilities.back().get();
    EXPECT_EQ(door->wall, design->walls[0].get());
    EXPECT_EQ(door->wallSide, 0);
    // Dropped at 1200, the door still stands on the floor. It is the wall's only opening, so the
    // table dropped on the same wall left no entry there.
    EXPECT_FLOAT_EQ(door->position.Y, 0);
    EXPECT_EQ(design->walls[0]->openings, std::vector<CSolidFacility*>{door});

    // Doors and windows away from a wall are ignored.
    const size_t count = design->facilities.size();
    EXPECT_EQ(DropFacilityOnHit(*design, FloorSpot(100, 100), Facility(KEY_DOOR_3D), drop), DROP_IGNORED);
    EXPECT_EQ(DropFacilityOnHit(*design, FloorSpot(100, 100), Facility(KEY_WINDOW), drop), DROP_IGNORED);
    EXPECT_EQ(DropFacilityOnHit(*design, SHitRecord(), Facility(KEY_TABLE), drop), DROP_IGNORED);
    EXPECT_EQ(design->facilities.size(), count);

    // A window picture goes into the wall centred on the point.
    EXPECT_EQ(DropFacilityOnHit(*design, WallSpot(1, 1500, 1400, 0), Facility(KEY_WINDOW), drop), DROP_PLACED);
    ASSERT_EQ(design->walls[1]->flatFacilities.size(), 1u);
    const CFlatFacility& window = *design->walls[1]->flatFacilities[0];
    // Half of the 1200 x 1000 picture is taken off the point: 1500 - 600 = 900 along the wall.
    // Down from the top the point is at 2400 - 1400 = 1000, less 500 gives 500.
    EXPECT_DOUBLE_EQ(window.x, 1500 - 600);
    EXPECT_DOUBLE_EQ(window.y, (2400 - 1400) - 500);
    EXPECT_NE(window.node, nullptr);
}

// The preview of a catalog drag measures the model on every move: a mesh the host handed out
// but the plug-in refused (an unknown format word), or one it has none for, is asked for once.
TEST_F(ViewCommands, ADropPreviewAsksForARefusedMeshOnce) {
    models.SetRaw(77, {3, 0, 0, 0, 'n', 'o'});
    for (int key : {77, 78}) {
        SCOPED_TRACE(key);
        auto model = MakeModel(key, "refused.3ds");
        CFacilityType type(key, "refused", 2, 0, key);
        type.model = model.get();
        SFacilityDrop drop;
        drop.scene = smgr;
        const int requests = models.requests, frees = models.frees;
        for (int move = 0; move < 29; ++move) {
            SFacilityLanding landing;
            EXPECT_FALSE(FacilityLanding(*design, FloorSpot(1500 + 10 * move, 1200), type, drop, landing));
        }
        EXPECT_EQ(DropFacilityOnHit(*design, FloorSpot(1800, 1200), type, drop), DROP_IGNORED);
        EXPECT_EQ(models.requests - requests, 1);
        EXPECT_EQ(models.frees - frees, key == 77 ? 1 : 0);
    }
}

TEST_F(ViewCommands, TileDropsAndLightSources) {
    SFacilityDrop drop;
    drop.scene = smgr;
    drop.simpleLighting = false;
    CFacilityType& tile = Facility(KEY_WALL_TILE);
    // Key -4 is the type band 2 has before any drop; the first loop finds it on the walls that
    // were not touched.
    CFacilityType& other = Facility(-4);
    // Without Shift the band of that wall only, with Shift the same band of every wall.
    EXPECT_EQ(DropFacilityOnHit(*design, WallSpot(1, 100, 2000, 2), tile, drop), DROP_PLACED);
    for (size_t w = 0; w < design->walls.size(); ++w)
        EXPECT_EQ(design->walls[w]->parts[2]->type, w == 1 ? &tile : &other) << w;
    drop.shiftDown = true;
    // A tile size of its own on one wall, so that the loop below shows a new tile type clearing
    // it.
    design->walls[1]->parts[0]->tileWidth = 123;
    EXPECT_EQ(DropFacilityOnHit(*design, WallSpot(1, 100, 300, 0), other, drop), DROP_PLACED);
    for (const auto& wall : design->walls) {
        EXPECT_EQ(wall->parts[0]->type, &other);
        EXPECT_EQ(wall->parts[0]->tileWidth, 0);
    }

    // A waistline needs no wall hit: dropped on the floor, it goes to band 1 of each wall. Shift
    // is still set from the step above.
    EXPECT_EQ(DropFacilityOnHit(*design, FloorSpot(10, 10), Facility(KEY_WAISTLINE), drop), DROP_PLACED);
    for (const auto& wall : design->walls) EXPECT_EQ(wall->parts[1]->type, &Facility(KEY_WAISTLINE));

    // A new floor tile clears the floor's own tile size.
    design->floor->tileWidth = design->floor->tileHeight = 700;
    // The product decides the target, not the hit: a floor tile dropped on a wall still goes to
    // the floor.
    EXPECT_EQ(DropFacilityOnHit(*design, WallSpot(0, 10, 10, 0), Facility(KEY_FLOOR_TILE), drop), DROP_PLACED);
    EXPECT_EQ(design->floor->type, &Facility(KEY_FLOOR_TILE));
    EXPECT_EQ(design->floor->tileWidth, 0);
    EXPECT_EQ(design->floor->tileHeight, 0);

    // A light source stands 100 above its place and shows its marker.
    const size_t lights = design->lights.size();
    EXPECT_EQ(DropFacilityOnHit(*design, FloorSpot(1000, 800), Facility(KEY_LIGHT_SOURCE), drop), DROP_PLACED);
    ASSERT_EQ(design->lights.size(), lights + 1);
    const CSolidLight& light = *design->lights.back();
    // The floor point is (1000, 0, 800), and the 100 is added to its height.
    EXPECT_EQ(light.light.Position, vector3df(1000, 100, 800));
    EXPECT_FLOAT_EQ(light.light.Radius, 100000);
    EXPECT_FLOAT_EQ(light.light.DiffuseColor.r, 192 / 255.0f);
    EXPECT_FALSE(light.light.CastShadows);
    EXPECT_FALSE(light.centered);
    EXPECT_TRUE(light.markerVisible);
    ASSERT_NE(light.markerNode, nullptr);
    EXPECT_TRUE(light.markerNode->isVisible());

    // Beside a hit object towards the eye; a marker gives its own height.
    SHitRecord marker;
    marker.light = true;
    marker.hitLight = design->lights.back().get();
    marker.lightPoint = vector3df(1000, 1500, 800);
    // The eye differs from the marker's point only in Z, so the step of 100 towards it goes wholly
    // into Z: 800 becomes 900. The height is the marker's 1500 plus the usual 100, which gives
    // 1600.
    drop.eye = vector3df(1000, 1500, 5000);
    EXPECT_EQ(DropFacilityOnHit(*design, marker, Facility(KEY_LIGHT_SOURCE), drop), DROP_PLACED);
    EXPECT_EQ(design->lights.back()->light.Position, vector3df(1000, 1600, 900));
}

TEST_F(ViewCommands, CeilingProductLandsWholeOnTheCeiling) {
    // 600 grid, columns 0..6 and rows 0..4. A 1200 x 1200 appliance dropped into the last cells
    // moves in until it fits; a free one keeps its rectangle inside the cells' lines.
    const CCandyType big(399, "big", 3, 12, 1200, 1200, 0, true, false, nullptr, 0, false);
    const CCandyType free(398, "free", 3, 12, 150, 150, 0, true, false, nullptr, 0, true);
    struct {
        const char* what;
        const CCandyType* type;
        RPoint plan;
        int column, row;
        RPoint placed;  // free placement: the grid point it lands at
    } cases[] = {
        {"inside stays", &big, {1300, 700}, 2, 1, {}},
        {"last column and row", &big, {4100, 2900}, 5, 3, {}},
        {"free at the far corner", &free, {4150, 2950}, 0, 0, {4050, 2850}},
        {"free inside stays", &free, {1234, 567}, 0, 0, {1234, 567}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SHitRecord spot = HostSpot(nullptr);
        spot.ceilingPlanPoint = c.plan;
        spot.ceilingColumn = int(c.plan.x) / 600;
        spot.ceilingRow = int(c.plan.y) / 600;
        SCandyLanding landing;
        ASSERT_TRUE(CandyLanding(*design, spot, *c.type, landing));
        if (c.type->freePlacement) {
            EXPECT_DOUBLE_EQ(landing.gridPoint.x, c.placed.x);
            EXPECT_DOUBLE_EQ(landing.gridPoint.y, c.placed.y);
        } else {
            EXPECT_EQ(landing.column, c.column);
            EXPECT_EQ(landing.row, c.row);
            EXPECT_EQ(landing.reportedX, design->TopDesign()->HostColumn(c.column));
        }
    }
}
