// Model operations of the room design and what they tell the scene.
#include <algorithm>
#include "DesignFixture.h"
#include "DirectionAngle.h"
#include "InvalidArgument.h"

namespace {

// Records the scene hooks the model calls.
class CHookLog : public IDesignSceneHooks {
public:
    void WallBandsRebuilt(CWall&) override { log.push_back("bands"); }
    void BandChanged(CWallPart&) override { log.push_back("band"); }
    void FacilityAdded(CSolidFacility&) override { log.push_back("facility+"); }
    void FacilityRemoving(CSolidFacility&) override { log.push_back("facility-"); }
    void FacilityPlacementChanged(CSolidFacility&) override { log.push_back("placement"); }
    void FacilityEmissiveChanged(CSolidFacility&) override { log.push_back("emissive"); }
    void LightAdded(CSolidLight&) override { log.push_back("light+"); }
    void LightRemoving(CSolidLight&) override { log.push_back("light-"); }
    void LightMoved(CSolidLight&) override { log.push_back("light moved"); }
    // Both flags go into one entry, so a light that is hidden but keeps its marker would read
    // "light off marker", and a shining one without a marker "light on".
    void LightVisibilityChanged(CSolidLight&, bool shining, bool marker) override
    {
        log.push_back(std::string("light ") + (shining ? "on" : "off") + (marker ? " marker" : ""));
    }
    void WallsReplaced(CSolidDesign&) override { log.push_back("walls"); }
    void RemoveScene(CSolidDesign&) override { log.push_back("remove scene"); }
    std::vector<std::string> log;
};

// The tests share a design read from a four-corner room without saved walls, so it has the four
// default walls with three bands each, and one ceiling host with key 5.
class DesignModelTest : public DesignTest {
protected:
    void SetUp() override
    {
        DesignTest::SetUp();
        design = Read(Room("<_ao><h _b3=\"301\" _at=\"1\" _au=\"1\" _df=\"5\"/></_ao>"));
    }
    void TearDown() override
    {
        // The design goes before the base class tears down, because its bands and facilities point
        // at types that live in the catalogue.
        design.reset();
        DesignTest::TearDown();
    }
    // The design takes ownership and hands back a plain pointer, which is good until
    // DeleteFacility. The size is 600 wide, 700 high and 300 deep, and the opening rectangles
    // expected below are computed from it.
    CSolidFacility* Facility(int key = kSofa)
    {
        auto f = std::make_unique<CSolidFacility>(design.get());
        f->type = TheCatalog().FindFacilityType(key);
        f->size = {600, 700, 300};
        return design->AddFacility(std::move(f));
    }

    std::unique_ptr<CSolidDesign> design;
};

TEST_F(DesignModelTest, DirectionAngles)
{
    // Angles are in degrees from 0 up to 360, with +x at 0 and +y at 90. The zero vector has no
    // direction and is given 90.
    const struct {
        double dx, dy, angle;
    } cases[] = {{0, 0, 90}, {0, 5, 90}, {0, -5, 270}, {5, 0, 0}, {-5, 0, 180},
                 {1, 1, 45}, {-1, 1, 135}, {-1, -1, 225}, {1, -1, 315}};
    for (const auto& c : cases) EXPECT_NEAR(DirectionAngle(c.dx, c.dy), c.angle, 1e-9) << c.dx << "," << c.dy;
}

TEST_F(DesignModelTest, WallOnCoincidingCorners)
{
    // The first two corners are equal, so wall 0 has the direction (0, 0) and must take the 90
    // that DirectionAngle gives for it, with no division by its length of 0.
    auto d = Read("<d _ag=\"600\" _af=\"600\" _am=\"0,0 0,0 600,600\"/>");
    EXPECT_DOUBLE_EQ(d->walls[0]->angle, 90);
    EXPECT_DOUBLE_EQ(d->walls[0]->length, 0);
}

TEST_F(DesignModelTest, RotatingAnAttachedFacility)
{
    CSolidFacility* f = Facility();
    CWall& wall = *design->walls[2];
    design->AttachFacility(*f, wall, 0, 700);
    EXPECT_EQ(f->angle, 0);
    EXPECT_EQ(f->position.X, 700);
    EXPECT_EQ(wall.facilities, (std::vector<CSolidFacility*>{f}));
    // A sofa stands at the wall without cutting the bands, unlike the wall cabinet in the next
    // test, so being attached does not by itself make an opening.
    EXPECT_TRUE(wall.openings.empty());
    // The angle wraps into one turn and the side follows its quarter: 0 - 90 becomes 270, quarter
    // 3, and 270 + 100 = 370 becomes 10, quarter 0.
    design->RotateFacility(*f, -90);
    EXPECT_EQ(f->angle, 270);
    EXPECT_EQ(f->wallSide, 3);
    design->RotateFacility(*f, 100);
    EXPECT_EQ(f->angle, 10);
    EXPECT_EQ(f->wallSide, 0);
}

TEST_F(DesignModelTest, DetachingGivesTheRoomPlacement)
{
    CSolidFacility* f = Facility(kWallCabinet);
    CWall& wall = *design->walls[0];  // from (1000,1000) towards (1000,3000): angle 90
    design->AttachFacility(*f, wall, 0, 500);
    f->position.Y = 1500;
    ASSERT_EQ(wall.openings.size(), 1u);
    // The attached position is in the wall's frame: 500 along a wall that starts at Z 1000 and
    // runs at 90 degrees gives Z 1500, and the angles add up to 0 + 90. The placement is taken
    // before detaching, since DetachFacility has to store these same values in the facility
    // itself.
    const SRoomPlacement room = f->RoomPlacement();
    EXPECT_NEAR(room.position.X, 1000, 1e-3);
    EXPECT_NEAR(room.position.Z, 1500, 1e-3);
    EXPECT_EQ(room.angle, 90);
    design->DetachFacility(*f);
    EXPECT_EQ(f->wall, nullptr);
    EXPECT_EQ(f->wallSide, -1);
    EXPECT_NEAR(f->position.Z, 1500, 1e-3);
    EXPECT_EQ(f->angle, 90);
    EXPECT_TRUE(wall.facilities.empty());
    EXPECT_TRUE(wall.openings.empty());
    EXPECT_TRUE(f->openingRect.IsEmpty());
}

TEST_F(DesignModelTest, OpeningRectangleOfAWallCabinet)
{
    CSolidFacility* f = Facility(kWallCabinet);
    design->AttachFacility(*f, *design->walls[1], 0, 1000);
    design->MoveFacility(*f, {0, 1200, 0});
    // The rectangle is centred on the position along the wall, 1000 - 300 to 1000 + 300, and
    // measured downwards from the wall's top edge. The cabinet reaches from 1200 to 1200 + 700 =
    // 1900 above the floor, so in a wall of 2400 its top is 500 and its bottom 1200.
    EXPECT_DOUBLE_EQ(f->openingRect.left, 700);
    EXPECT_DOUBLE_EQ(f->openingRect.right, 1300);
    EXPECT_DOUBLE_EQ(f->openingRect.top, 2400 - 1900);
    EXPECT_DOUBLE_EQ(f->openingRect.bottom, 2400 - 1200);
    design->RotateFacility(*f, 90);  // odd quarter: the depth runs along the wall
    EXPECT_DOUBLE_EQ(f->openingRect.Width(), 300);
}

TEST_F(DesignModelTest, EmissiveColour)
{
    CSolidFacility* f = Facility();
    // The value is a percentage of 255, cut down to a whole number: 30 gives 76.5 and so 76.
    // Values outside 0 to 100 are clamped, and alpha stays full even when the colour is black.
    const struct {
        int emissive;
        unsigned value;
    } cases[] = {{0, 0}, {30, 76}, {100, 255}, {250, 255}, {-4, 0}};
    for (const auto& c : cases) {
        f->emissive = c.emissive;
        EXPECT_EQ(f->EmissiveColor().getRed(), c.value);
        EXPECT_EQ(f->EmissiveColor().getAlpha(), 255u);
    }
}

TEST_F(DesignModelTest, WaistlineOffAndOn)
{
    // Without a waistline the lowest band takes the full height of 2400. With one at 900 and 100
    // high, the lowest band ends at 900, the waist covers 900 to 1000 and the top band gets the
    // remaining 1400.
    design->SetWaistline(false, 1000, 150);
    const CWall& w = *design->walls[0];
    EXPECT_DOUBLE_EQ(w.parts[0]->band.height, 2400);
    EXPECT_FALSE(w.parts[1]->band.visible);
    design->SetWaistline(true, 900, 100);
    EXPECT_DOUBLE_EQ(w.parts[0]->band.height, 900);
    EXPECT_TRUE(w.parts[1]->band.visible);
    EXPECT_DOUBLE_EQ(w.parts[1]->band.offset, 900);
    EXPECT_DOUBLE_EQ(w.parts[2]->band.offset, 1000);
    EXPECT_DOUBLE_EQ(w.parts[2]->band.height, 1400);

    // Wall 3 now has two bands and cannot take a waistline. Wall 0 comes earlier in the list yet
    // keeps its visible waist, so the walls have to be checked before the first one is changed.
    design->walls[3]->parts.pop_back();
    EXPECT_THROW(design->SetWaistline(false, 1000, 150), CInvalidArgument);
    EXPECT_TRUE(w.parts[1]->band.visible);  // nothing changed by the failing step
}

TEST_F(DesignModelTest, BandTypeAndSizeForAllWalls)
{
    CHookLog hooks;
    design->sceneHooks = &hooks;
    // The size is set before the type on purpose: a new type resets the stored tile size to 0, and
    // TileSize then falls back to the model's 600. Two calls on four walls report eight band
    // changes.
    design->SetBandTileSizeForAllWalls(0, 300, 300);
    design->SetBandTypeForAllWalls(0, TheCatalog().FindFacilityType(kWallTile));
    for (const auto& w : design->walls) {
        EXPECT_EQ(w->parts[0]->type->key, kWallTile);
        EXPECT_EQ(w->parts[0]->tileWidth, 0);
        EXPECT_EQ(w->parts[0]->TileSize().width, 600);
    }
    EXPECT_EQ(std::count(hooks.log.begin(), hooks.log.end(), "band"), 8);
    EXPECT_THROW(design->SetBandTypeForAllWalls(3, nullptr), CInvalidArgument);
    // The log is local to the test while the design lives until TearDown, so the hook pointer must
    // be cleared here or the design would keep the address of a dead object.
    design->sceneHooks = nullptr;
}

TEST_F(DesignModelTest, StoredTileSizeFromTheModelPicture)
{
    // The built-in wall tile model is 600 x 600 with a picture; a model side of 0 is completed
    // from the picture's aspect.
    CFacilityModel* model = TheCatalog().FindFacilityType(-2)->model;
    EXPECT_EQ(StoredTileSize(model, 250, 125).width, 250);
    EXPECT_EQ(StoredTileSize(model, 0, 0).width, 600);
    // The model belongs to the shared catalogue, so its height is put back at the end of the test.
    const int savedHeight = model->height;
    model->height = 0;
    const CatalogImage& picture = model->TexturePicture();
    ASSERT_FALSE(picture.IsEmpty());
    EXPECT_EQ(StoredTileSize(model, 0, 0).height, 600 * picture.Height() / picture.Width());
    model->height = savedHeight;
}

TEST_F(DesignModelTest, HooksOfFacilitiesAndLights)
{
    CHookLog hooks;
    design->sceneHooks = &hooks;
    CSolidFacility* f = Facility(kWallCabinet);
    design->AttachFacility(*f, *design->walls[0], 1, 100);
    design->SetFacilityProperties(*f, 95, 40, 1.5, {1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(f->wallSide, 1);
    design->DeleteFacility(f);
    // The pointer no longer refers to anything the design owns, so this call may compare it with
    // the list but must not look inside it.
    design->DeleteFacility(f);  // no longer in the list: nothing
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"facility+", "placement", "bands", "emissive", "placement",
                                                   "facility-", "bands"}));
    EXPECT_TRUE(design->walls[0]->facilities.empty());

    hooks.log.clear();
    CHost& host = *design->TopDesign()->hosts[0];
    CSolidLight* lamp = design->CreateHostLight(host);
    EXPECT_EQ(host.light, lamp);
    EXPECT_TRUE(lamp->markerVisible);
    // The host stands in column 2, which starts at 1200, and the light hangs at its centre, 150
    // further on. MoveByCells takes the row step first, so (0, 1) adds one cell of 600 to X.
    EXPECT_EQ(lamp->light.Position, irr::core::vector3df(1350, 2300, 1350));
    host.MoveByCells(0, 1);
    EXPECT_EQ(lamp->light.Position.X, 1950);
    // Simple lighting turns off the room light and the lamp and turns on the one default light,
    // which gives the three visibility entries in the log.
    design->SwitchLighting(true);
    // Deleting a host also removes its lamp, so neither host nor lamp may be used after this call.
    design->DeleteHost(&host);
    EXPECT_TRUE(design->TopDesign()->hosts.empty());
    EXPECT_EQ(design->lights.size(), 1u);  // only the room light is left
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"light+", "light moved", "light off", "light off", "light on",
                                                   "light-"}));
    design->sceneHooks = nullptr;
}

TEST_F(DesignModelTest, MirrorAcrossTheCentreLine)
{
    // The corners are copied first because Mirror changes the wall. The room spans y 1000 to 3000,
    // so y becomes 4000 - y. Mirroring reverses the turning direction of the outline, and the wall
    // therefore swaps its ends.
    const RPoint start = design->walls[0]->start, end = design->walls[0]->end;
    design->Mirror();
    EXPECT_TRUE(design->mirrored);
    const CWall& w = *design->walls[0];
    EXPECT_DOUBLE_EQ(w.start.y, 4000 - end.y);
    EXPECT_DOUBLE_EQ(w.end.y, 4000 - start.y);
    EXPECT_DOUBLE_EQ(w.angle, DirectionAngle(w.end.x - w.start.x, w.end.y - w.start.y));
}

TEST_F(DesignModelTest, RemoveSceneClearsEveryNodePointer)
{
    CHookLog hooks;
    design->sceneHooks = &hooks;
    int dummy = 0;
    // The address serves just as a non-null value and is never followed. The logging hook leaves
    // the nodes alone, so it is the model that has to clear the pointers.
    auto* node = reinterpret_cast<irr::scene::ISceneNode*>(&dummy);
    design->walls[0]->node = node;
    design->walls[0]->parts[0]->node = node;
    design->lights[0]->markerNode = node;
    design->TopDesign()->ceilingNode = node;
    design->roomNode = node;
    design->RemoveScene();
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"remove scene"}));
    EXPECT_EQ(design->walls[0]->node, nullptr);
    EXPECT_EQ(design->walls[0]->parts[0]->node, nullptr);
    EXPECT_EQ(design->lights[0]->markerNode, nullptr);
    EXPECT_EQ(design->TopDesign()->ceilingNode, nullptr);
    EXPECT_EQ(design->roomNode, nullptr);
    design->sceneHooks = nullptr;
}

TEST_F(DesignModelTest, DefaultWallsNeedTheBuiltInTypes)
{
    // A default room needs the four types -2 to -5, so with three entries left at least one of
    // them is missing.
    TheCatalog().facilityTypes.resize(3);
    EXPECT_THROW(Read(Room("")), CInvalidArgument);
}

}  // namespace
