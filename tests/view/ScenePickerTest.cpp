// The pick on a scene built from a design with the null driver: which category wins and what
// the hit record holds, driven by rays of the test's own.
#include <gtest/gtest.h>
#include "CCubicCloakSceneNode.h"
#include "CScenePicker.h"
#include "GestureFixture.h"

using namespace irr;
using core::vector3df;

namespace {

class ScenePicker : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(fixture.device, nullptr);
        // A lamp in cells (2, -5) and (3, -5) of the 300 grid, i.e. x 600..900, y -1500..-1200.
        fixture.Build(RoomXml("<_ao><_ap _b3=\"301\" _as=\"0\" _at=\"2\" _au=\"5\" _df=\"7\"/></_ao>"));
    }

    // The ray from `from` along `direction` for 20 m; the eye is the ray's start.
    bool PickAlong(const vector3df& from, const vector3df& direction, bool showWholeRoom = true) {
        SPickView view;
        view.scene = fixture.smgr;
        view.eye = from;
        view.showWholeRoom = showWholeRoom;
        vector3df d = direction;
        d.normalize();
        return CScenePicker(*fixture.design).PickRay(view, core::line3df(from, from + d * 20000), hit);
    }

    CGestureFixture fixture;
    SHitRecord hit;
};

TEST_F(ScenePicker, PickTable) {
    const vector3df inside(2100, 1400, -1000);
    struct {
        const char* what;
        vector3df from, direction;
        bool showWholeRoom;
        bool ceiling, floor, wall;
    } cases[] = {
        {"straight up: the ceiling", inside, {0, 1, 0}, true, true, false, false},
        {"straight down: the floor from above", inside, {0, -1, 0}, true, false, true, false},
        {"from below the floor: not the floor", {2100, -500, -1000}, {0, 1, 0}, true, true, false, false},
        {"towards wall 0 from inside", inside, {0, 0, 1}, true, false, false, true},
        {"whole room hidden: the wall is not picked", inside, {0, 0, 1}, false, false, false, false},
        {"whole room hidden: the floor is not picked", inside, {0, -1, 0}, false, false, false, false},
        {"whole room hidden: the ceiling still is", inside, {0, 1, 0}, false, true, false, false},
        // The ceiling's edge on the top of wall 0: both at exactly the same distance.
        {"ceiling and wall at equal distance: the ceiling", inside, {0, 1, 1}, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool any = PickAlong(c.from, c.direction, c.showWholeRoom);
        EXPECT_EQ(any, c.ceiling || c.floor || c.wall);
        EXPECT_EQ(hit.ceiling, c.ceiling);
        EXPECT_EQ(hit.floor, c.floor);
        EXPECT_EQ(hit.wall, c.wall);
        EXPECT_FALSE(hit.facility || hit.light);
    }
}

TEST_F(ScenePicker, EqualDistanceTouchesBoth) {
    ASSERT_TRUE(PickAlong({2100, 1400, -1000}, {0, 1, 1}));
    EXPECT_TRUE(hit.ceiling);
    EXPECT_TRUE(hit.ceilingTouched);
    ASSERT_NE(hit.hitWall, nullptr);  // met, at the same distance, and not taken
    EXPECT_EQ(hit.hitWall, fixture.design->walls[0].get());
}

TEST_F(ScenePicker, WallSeenFromOutsideIsNotPicked) {
    // From outside the room through wall 0: the far wall is met from its drawn side instead.
    ASSERT_TRUE(PickAlong({2100, 1400, 1000}, {0, 0, -1}));
    ASSERT_TRUE(hit.wall);
    EXPECT_NE(hit.hitWall, fixture.design->walls[0].get());
}

TEST_F(ScenePicker, CeilingHitGivesPlanPointCellAndHost) {
    ASSERT_TRUE(PickAlong({750, 1400, -1350}, {0, 1, 0}));
    ASSERT_TRUE(hit.ceiling);
    EXPECT_NEAR(hit.ceilingPoint.Y, 0.0, 1e-3);  // carrier coordinates: the ceiling plane is 0
    EXPECT_NEAR(hit.ceilingPlanPoint.x, 750, 1e-3);
    EXPECT_NEAR(hit.ceilingPlanPoint.y, -1350, 1e-3);
    EXPECT_EQ(hit.ceilingColumn, 2);
    EXPECT_EQ(hit.ceilingRow, -5);
    ASSERT_NE(hit.ceilingHost, nullptr);
    EXPECT_EQ(hit.ceilingHost->key, 7);
    ASSERT_TRUE(PickAlong({1750, 1400, -1350}, {0, 1, 0}));
    EXPECT_EQ(hit.ceilingHost, nullptr);
    EXPECT_EQ(hit.ceilingColumn, 5);
}

TEST_F(ScenePicker, WallHitFindsBandAndOpening) {
    auto flat = std::make_unique<CFlatFacility>(nullptr);
    flat->width = 800;
    flat->height = 1200;
    flat->x = 1000;
    flat->y = 800;  // top edge 800 below the top of the wall: 400..1600 above the floor
    CFlatFacility* window = fixture.design->AddFlatFacility(*fixture.design->walls[0], std::move(flat));
    ASSERT_TRUE(PickAlong({1400, 1000, -1000}, {0, 0, 1}));
    ASSERT_TRUE(hit.wall);
    EXPECT_NEAR(hit.wallPoint.X, 1400, 1e-2);
    EXPECT_NEAR(hit.wallPoint.Y, 1000, 1e-2);
    EXPECT_EQ(hit.flatFacility, window);
    EXPECT_NE(hit.wallPart, nullptr);
    ASSERT_TRUE(PickAlong({2500, 1000, -1000}, {0, 0, 1}));
    EXPECT_EQ(hit.flatFacility, nullptr);
}

TEST_F(ScenePicker, FacilityThroughCloakOrModel) {
    CSolidFacility* box = fixture.AddBox({2100, 0, -1500});
    ASSERT_NE(box->node, nullptr);
    // The cloak is hidden: the model is hit, face 6.
    ASSERT_TRUE(PickAlong({2100, 400, -2800}, {0, 0, 1}));
    EXPECT_TRUE(hit.facility);
    EXPECT_EQ(hit.hitFacility, box);
    EXPECT_EQ(hit.chosenFace, 6);
    // Shown, its faces are picked: the ray meets the minimum-Z face first.
    box->cloakNode->setVisible(true);
    ASSERT_TRUE(PickAlong({2100, 400, -2800}, {0, 0, 1}));
    EXPECT_EQ(hit.hitFacility, box);
    EXPECT_EQ(hit.chosenFace, 0);
    // Nearer than the wall behind it, farther than nothing in front of it.
    EXPECT_FALSE(hit.wall);
}

TEST_F(ScenePicker, OnlyVisibleMarkersArePicked) {
    auto made = fixture.design->MakeDefaultLight();
    made->light.Position = vector3df(3000, 1500, -2000);
    CSolidLight* light = fixture.design->AddLight(std::move(made));  // shows its marker
    fixture.UpdatePositions();
    ASSERT_TRUE(PickAlong({3000, 1500, -2800}, {0, 0, 1}));
    EXPECT_TRUE(hit.light);
    EXPECT_EQ(hit.hitLight, light);
    EXPECT_NEAR(hit.lightPoint.Z, -2050, 5);
    light->markerVisible = false;
    light->markerNode->setVisible(false);
    ASSERT_TRUE(PickAlong({3000, 1500, -2800}, {0, 0, 1}));
    EXPECT_FALSE(hit.light);
    EXPECT_TRUE(hit.wall);
    // From inside the sphere the marker is not picked either.
    light->markerVisible = true;
    light->markerNode->setVisible(true);
    ASSERT_TRUE(PickAlong({3000, 1500, -2000}, {0, 0, 1}));
    EXPECT_FALSE(hit.light);
}

TEST_F(ScenePicker, MissResetsTheRecord) {
    ASSERT_TRUE(PickAlong({750, 1400, -1350}, {0, 1, 0}));
    EXPECT_FALSE(PickAlong({750, 5000, -1350}, {0, 1, 0}));
    EXPECT_FALSE(hit.Any());
    EXPECT_FALSE(hit.ceilingTouched);
    EXPECT_EQ(hit.ceilingHost, nullptr);
}

}  // namespace
