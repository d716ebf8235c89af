// Doors and windows on a wall: the picture clipped to the wall, not squeezed.
#include <gtest/gtest.h>
#include "CFlatFacilitySceneNode.h"
#include "CWall.h"
#include "ModelTestSupport.h"

using namespace irr;

namespace {

// Each test puts one opening on a wall 3000 long and 2400 high. Build hangs its node under the
// scene root, so the device dropped in TearDown takes the nodes with it.
class FlatFacilityNode : public ::testing::Test {
protected:
    void SetUp() override {
        device = CreateQuietDevice();
        ASSERT_NE(device, nullptr);
        wall.length = 3000;
        wall.height = 2400;
    }
    void TearDown() override { device->drop(); }

    CFlatFacilitySceneNode* Build(CFlatFacility& flat) {
        return BuildFlatFacilityNode(flat, device->getSceneManager()->getRootSceneNode(), device->getSceneManager());
    }

    IrrlichtDevice* device = nullptr;
    CWall wall{nullptr};
};

TEST_F(FlatFacilityNode, WindowPastTheWallEndShowsItsPartInside) {
    // The window spans 2500 to 3100, so 100 of its 600 lie past the wall end. Its y counts down
    // from the wall top: 2400 - 900 = 1500 is the top edge and 1500 - 1200 = 300 the bottom.
    CFlatFacility window(&wall);
    window.x = 2500;
    window.y = 900;
    window.width = 600;
    window.height = 1200;
    CFlatFacilitySceneNode* node = Build(window);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(window.node, node);
    EXPECT_TRUE(node->isVisible());
    const auto& v = node->getVertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].Pos.X, 2500);
    EXPECT_FLOAT_EQ(v[1].Pos.X, 3000);
    EXPECT_FLOAT_EQ(v[0].Pos.Y, 1500);
    EXPECT_FLOAT_EQ(v[2].Pos.Y, 300);
    EXPECT_FLOAT_EQ(v[0].TCoords.X, 0);
    // The picture keeps its scale, so the cut edge shows the texture at 500/600 and not at 1.
    EXPECT_FLOAT_EQ(v[1].TCoords.X, 500.0f / 600.0f);
    EXPECT_LT(v[1].TCoords.X, 1.0f);
    EXPECT_FLOAT_EQ(v[2].TCoords.Y, 1);
    const auto& idx = node->getFrontIndices();
    ASSERT_EQ(idx.size(), 6u);
    EXPECT_EQ(idx[0], 0u);
    EXPECT_EQ(idx[2], 2u);
    EXPECT_EQ(idx[5], 3u);
}

TEST_F(FlatFacilityNode, DoorAboveTheWallTopIsCutAtTheTop) {
    CFlatFacility door(&wall);
    door.x = 100;
    // A negative y starts the door 300 above the wall, so the first 300 of its 2100 are cut from
    // the picture too.
    door.y = -300;
    door.width = 900;
    door.height = 2100;
    CFlatFacilitySceneNode* node = Build(door);
    EXPECT_FLOAT_EQ(node->getVertices()[0].Pos.Y, 2400);
    EXPECT_FLOAT_EQ(node->getVertices()[0].TCoords.Y, 300.0f / 2100.0f);
}

TEST_F(FlatFacilityNode, DoorBeyondTheWallEndIsInvisible) {
    // 3000 starts exactly at the wall end and -900 ends exactly at its start: touching the wall
    // without overlap counts as outside.
    for (double x : {3000.0, 3500.0, -900.0}) {
        SCOPED_TRACE(x);
        CFlatFacility door(&wall);
        door.x = x;
        door.y = 300;
        door.width = 900;
        door.height = 2100;
        CFlatFacilitySceneNode* node = Build(door);
        EXPECT_FALSE(node->isVisible());
        node->remove();
    }
}

TEST_F(FlatFacilityNode, MovingBackOntoTheWallShowsItAgain) {
    CFlatFacility door(&wall);
    door.x = 5000;
    door.width = 900;
    door.height = 2100;
    CFlatFacilitySceneNode* node = Build(door);
    EXPECT_FALSE(node->isVisible());
    door.x = 1000;
    // The node takes up the changed x in Rebuild; the right edge is then 1000 + 900.
    node->Rebuild();
    EXPECT_TRUE(node->isVisible());
    EXPECT_FLOAT_EQ(node->getVertices()[1].Pos.X, 1900);
}

TEST_F(FlatFacilityNode, OwnWidthZeroTakesTheModelSize) {
    CFacilityModel model(1201, "door.png", 2, 0, 0, nullptr, 0, 900, 2100, nullptr, 0, 1.0, nullptr, 1.0, 1.0,
                         nullptr, false);
    CFacilityType type(2201, "door", 4, 130, 1201);
    type.model = &model;
    // The door sets no size, so the model's 900 x 2100 applies and the bottom edge is 2400 - 300 -
    // 2100 = 0.
    CFlatFacility door(&wall);
    door.type = &type;
    door.model = &model;
    door.x = 0;
    door.y = 300;
    CFlatFacilitySceneNode* node = Build(door);
    ASSERT_TRUE(node->isVisible());
    EXPECT_FLOAT_EQ(node->getVertices()[1].Pos.X, 900);
    EXPECT_FLOAT_EQ(node->getVertices()[2].Pos.Y, 0);
}

}  // namespace
