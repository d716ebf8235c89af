// The nodes of a placed 3D facility: placement, self-illumination and the selection box's face
// picking.
#include <gtest/gtest.h>
#include "AddSceneNode.h"
#include "CCubicCloakSceneNode.h"
#include "CCustomSceneNode.h"
#include "CSolidFacility.h"
#include "CWall.h"
#include "FacilityMesh.h"
#include "FacilityNodes.h"
#include "ModelTestSupport.h"

using namespace irr;

namespace {

// No frame is drawn in these tests, so the absolute transforms are brought up to date by hand. A
// node's transform builds on its parent's, which is why the parent goes first.
void UpdateTree(scene::ISceneNode* node) {
    node->updateAbsolutePosition();
    for (scene::ISceneNode* child : node->getChildren())
        UpdateTree(child);
}

class CloakPicking : public ::testing::Test {
protected:
    void SetUp() override {
        device = CreateQuietDevice();
        ASSERT_NE(device, nullptr);
        smgr = device->getSceneManager();
        // A 100 x 100 x 100 box from the origin.
        cloak = AddSceneNode(smgr->getRootSceneNode(),
                             new CCubicCloakSceneNode(smgr, core::vector3df(0, 0, 0), core::vector3df(100, 100, 100)));
        cloak->BuildFaces(core::vector3df(100, 100, 100));
        cloak->setVisible(false);
        UpdateTree(cloak);
    }
    // Dropping the device frees the scene manager with its nodes, so cloak is not deleted
    // separately.
    void TearDown() override { device->drop(); }

    int Pick(core::vector3df from, core::vector3df to) {
        core::vector3df point(-1, -1, -1);
        core::triangle3df triangle;
        return cloak->PickFace(core::line3df(from, to), point, triangle);
    }

    IrrlichtDevice* device = nullptr;
    scene::ISceneManager* smgr = nullptr;
    CCubicCloakSceneNode* cloak = nullptr;
};

TEST_F(CloakPicking, NearestFaceIsPicked) {
    // Faces 0 to 3 are minimum Z, maximum X, maximum Z and minimum X; 4 is the top, 5 the bottom,
    // and -1 means no hit. In the first tie the line meets the edge of front and top at (50, 100,
    // 0), and 0 wins over 4. In the second it meets the edge of right and back at (100, 50, 100),
    // and 1 wins over 2.
    struct {
        const char* what;
        core::vector3df from, to;
        int face;
    } cases[] = {
        {"from the front (minimum Z)", {50, 50, -500}, {50, 50, 500}, 0},
        {"from behind (maximum Z)", {50, 50, 500}, {50, 50, -500}, 2},
        {"from the right (maximum X)", {500, 40, 60}, {-500, 40, 60}, 1},
        {"from the left (minimum X)", {-500, 40, 60}, {500, 40, 60}, 3},
        {"from above", {30, 500, 70}, {30, -500, 70}, 4},
        {"from below", {30, -500, 70}, {30, 500, 70}, 5},
        {"a miss", {500, 500, -500}, {500, 500, 500}, -1},
        // Through the edge shared by the front (0) and the top (4): both hit at one point.
        {"equal distances keep the lower face", {50, 200, -100}, {50, 0, 100}, 0},
        // Through the edge shared by the right (1) and the back (2).
        {"equal distances, faces 1 and 2", {200, 50, 200}, {0, 50, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Pick(c.from, c.to), c.face);
    }
}

TEST_F(CloakPicking, MissLeavesTheOutputsAlone) {
    // Recognisable start values, since PickFace must write its outputs only on a hit.
    core::vector3df point(7, 8, 9);
    core::triangle3df triangle(core::vector3df(1, 1, 1), core::vector3df(2, 2, 2), core::vector3df(3, 3, 3));
    EXPECT_EQ(cloak->PickFace(core::line3df({-500, -500, -500}, {-400, -500, -500}), point, triangle), -1);
    EXPECT_EQ(point, core::vector3df(7, 8, 9));
    EXPECT_EQ(triangle.pointA, core::vector3df(1, 1, 1));
}

TEST_F(CloakPicking, FramesAreFiveUnitsWideAndRebuildsReuseTheBuffers) {
    // The eight vertices are four outer corners and, from index 4 on, four inner ones; 24 indices
    // make eight triangles, two for each side of the frame.
    scene::IMeshBuffer* before = cloak->getFrameMesh(0)->getMeshBuffer(0);
    ASSERT_EQ(before->getVertexCount(), 8u);
    ASSERT_EQ(before->getIndexCount(), 24u);
    const video::S3DVertex* v = static_cast<const video::S3DVertex*>(before->getVertices());
    // The vertices lie in a unit square, so the frame's width is divided by the size of the face:
    // 5 / 100 = 0.05 from one edge, and 1 - 0.05 = 0.95 towards the other.
    EXPECT_FLOAT_EQ(v[4].Pos.X, 0.05f);
    EXPECT_FLOAT_EQ(v[4].Pos.Y, 0.95f);
    EXPECT_EQ(v[0].Color, video::SColor(0xFF00FF00));
    cloak->BuildFaces(core::vector3df(1000, 500, 250));
    EXPECT_EQ(cloak->getFrameMesh(0)->getMeshBuffer(0), before);
    // Fetched again, because refilling a buffer may move its vertex array even though the buffer
    // object stays. Now 5 / 1000 = 0.005 in x and 1 - 5 / 500 = 0.99 in y; the side face below
    // gives 5 / 250 = 0.02.
    v = static_cast<const video::S3DVertex*>(before->getVertices());
    EXPECT_FLOAT_EQ(v[4].Pos.X, 0.005f);
    EXPECT_FLOAT_EQ(v[4].Pos.Y, 0.99f);
    const video::S3DVertex* side = static_cast<const video::S3DVertex*>(cloak->getFrameMesh(1)->getMeshBuffer(0)->getVertices());
    EXPECT_FLOAT_EQ(side[4].Pos.X, 0.02f);  // face 1 measures its width along the depth
    EXPECT_FALSE(cloak->getFaceNode(0)->getMaterial(0).Lighting);
    EXPECT_FALSE(cloak->getFaceNode(0)->getMaterial(0).BackfaceCulling);
    EXPECT_EQ(cloak->getMaterialCount(), 2u);
    EXPECT_EQ(cloak->ChosenFace, -1);
}

class FacilityNodes : public ::testing::Test {
protected:
    void SetUp() override {
        device = CreateQuietDevice();
        ASSERT_NE(device, nullptr);
        smgr = device->getSceneManager();
        // The mesh is a box of 400 x 800 x 600, and facility.size below repeats these numbers, so
        // by default the placement does not stretch it.
        host.Set(1, 1, Make3dsBox(400, 800, 600, "M", ""));
        model = MakeModel(1, "box.3ds");
        type = std::make_unique<CFacilityType>(2001, "box", 3, 0, 1);
        type->model = model.get();
        facility.type = type.get();
        facility.model = model.get();
        facility.size = core::vector3df(400, 800, 600);
        room = smgr->addEmptySceneNode();
    }
    void TearDown() override {
        // The nodes go before the model and the device. A facility whose nodes are already
        // released, or that never got any, comes through here too, so this call has to work
        // without nodes.
        ReleaseFacilityNodes(facility);
        model.reset();
        device->drop();
    }

    // The facility's mesh box in room coordinates.
    core::aabbox3df PlacedBox() {
        UpdateTree(room);
        core::aabbox3df box = static_cast<CCustomSceneNode*>(facility.node)->getBoundingBox();
        // transformBoxEx returns the axis-aligned box around the transformed one, so a turned
        // facility also gets its true extent in the room.
        facility.node->getAbsoluteTransformation().transformBoxEx(box);
        return box;
    }

    IrrlichtDevice* device = nullptr;
    scene::ISceneManager* smgr = nullptr;
    CFakeModelHost host;
    std::unique_ptr<CFacilityModel> model;
    std::unique_ptr<CFacilityType> type;
    CSolidFacility facility{nullptr};
    scene::ISceneNode* room = nullptr;
};

TEST_F(FacilityNodes, BuildMakesModelNodeSelectorAndHiddenCloak) {
    BuildFacilityNodes(facility, room, smgr);
    ASSERT_NE(facility.node, nullptr);
    ASSERT_NE(facility.cloakNode, nullptr);
    EXPECT_NE(facility.selector, nullptr);
    EXPECT_FALSE(facility.cloakNode->isVisible());
    EXPECT_EQ(facility.cloakNode->getParent(), facility.node);
    EXPECT_EQ(facility.node->getParent(), room);
    EXPECT_TRUE(static_cast<CCustomSceneNode*>(facility.node)->getModelNode()->getMaterial(0).NormalizeNormals);
    ReleaseFacilityNodes(facility);
    EXPECT_EQ(facility.node, nullptr);
    EXPECT_EQ(facility.selector, nullptr);
    EXPECT_EQ(room->getChildren().size(), 0u);
}

TEST_F(FacilityNodes, EmissiveZeroAndHundred) {
    BuildFacilityNodes(facility, room, smgr);
    auto* node = static_cast<CCustomSceneNode*>(facility.node);
    // The percentage sets the colour outright instead of adding to it: 100 gives 255, 0 goes back
    // to black, and 50 gives 127.5, cut to 127.
    ApplyFacilityEmissive(facility, 100);
    EXPECT_EQ(node->getModelNode()->getMaterial(0).EmissiveColor, video::SColor(255, 255, 255, 255));
    ApplyFacilityEmissive(facility, 0);
    EXPECT_EQ(node->getModelNode()->getMaterial(0).EmissiveColor, video::SColor(255, 0, 0, 0));
    ApplyFacilityEmissive(facility, 50);
    EXPECT_EQ(node->getModelNode()->getMaterial(0).EmissiveColor, video::SColor(255, 127, 127, 127));
}

TEST_F(FacilityNodes, FreeFacilityStandsOnItsPositionStretchedToItsSize) {
    // The mesh box runs from its origin to (400, 800, 600).
    facility.position = core::vector3df(1000, 0, 2000);
    // Against the mesh this is a factor of 2 in x and of 0.5 in y and z, so the box reaches from
    // (1000, 0, 2000) to (1800, 400, 2300).
    facility.size = core::vector3df(800, 400, 300);
    facility.angle = 0;
    BuildFacilityNodes(facility, room, smgr);
    core::aabbox3df box = PlacedBox();
    EXPECT_TRUE(box.MinEdge.equals(core::vector3df(1000, 0, 2000), 0.01f));
    EXPECT_TRUE(box.MaxEdge.equals(core::vector3df(1800, 400, 2300), 0.01f));
    EXPECT_EQ(facility.transform.getTranslation(), facility.position);

    // Turned by 90 degrees about its origin: the local +X points along plan -y.
    facility.angle = 90;
    // Places the nodes already built, without a rebuild. The 800 of local x now run down in z from
    // 2000 to 1200, and the 300 of local z run along x from 1000 to 1300.
    PlaceFacilityNodes(facility);
    box = PlacedBox();
    EXPECT_TRUE(box.MinEdge.equals(core::vector3df(1000, 0, 1200), 0.01f));
    EXPECT_TRUE(box.MaxEdge.equals(core::vector3df(1300, 400, 2000), 0.01f));

    // A size of 0 takes the model's own size, times the zoom when one is set.
    facility.angle = 0;
    facility.size = core::vector3df(0, 0, 0);
    // The model's 400 x 800 x 600 times 2 gives the 800 x 1600 x 1200 expected below.
    facility.customZoom = 2;
    PlaceFacilityNodes(facility);
    EXPECT_TRUE(PlacedBox().getExtent().equals(core::vector3df(800, 1600, 1200), 0.01f));
}

TEST_F(FacilityNodes, AttachedFacilityStaysInPlaceWhenDetached) {
    CWall wall(nullptr);
    wall.start = RPoint{500, 300};
    wall.angle = 90;
    wall.length = 4000;
    wall.height = 2400;
    facility.wall = &wall;
    facility.wallSide = 0;
    facility.angle = 0;
    // On a wall the position is relative to it: 1500 along and 900 up. From the wall's start at
    // (500, 300) this leads to x 500 and z 300 + 1500 = 1800 in the room.
    facility.position = core::vector3df(1500, 900, 0);
    BuildFacilityNodes(facility, room, smgr);
    const core::aabbox3df attached = PlacedBox();
    // Taken while the wall is still set, since position and angle are relative to it until then.
    const SRoomPlacement roomPlacement = facility.RoomPlacement();
    EXPECT_TRUE(facility.transform.getTranslation().equals(roomPlacement.position, 0.01f));
    // 1500 along a wall that runs along plan +y from (500, 300).
    EXPECT_NEAR(roomPlacement.position.X, 500, 0.01);
    EXPECT_NEAR(roomPlacement.position.Z, 1800, 0.01);
    EXPECT_NEAR(attached.MinEdge.Y, 900, 0.01);

    // Detaching clears the wall and its side and puts the room placement into position and angle;
    // these belong together, or the facility would move. It also drops the pointer to wall, a
    // local that ends before the fixture's facility does.
    facility.wall = nullptr;
    facility.wallSide = -1;
    facility.position = roomPlacement.position;
    facility.angle = roomPlacement.angle;
    PlaceFacilityNodes(facility);
    const core::aabbox3df detached = PlacedBox();
    EXPECT_TRUE(detached.MinEdge.equals(attached.MinEdge, 0.05f));
    EXPECT_TRUE(detached.MaxEdge.equals(attached.MaxEdge, 0.05f));
}

TEST_F(FacilityNodes, ModelWithoutMeshGetsNoNodes) {
    // Replaces the box from SetUp with empty data, so there is no mesh to build from.
    host.Set(1, 7, {});
    BuildFacilityNodes(facility, room, smgr);
    EXPECT_EQ(facility.node, nullptr);
    EXPECT_EQ(facility.cloakNode, nullptr);
    EXPECT_EQ(facility.selector, nullptr);
}

TEST_F(FacilityNodes, CloakPicksOnThePlacedModel) {
    facility.position = core::vector3df(0, 0, 0);
    BuildFacilityNodes(facility, room, smgr);
    UpdateTree(room);
    auto* cloak = static_cast<CCubicCloakSceneNode*>(facility.cloakNode);
    core::vector3df point;
    core::triangle3df triangle;
    // The placed box spans x 0..400, y 0..800, z 0..600: from above, the top face.
    EXPECT_EQ(cloak->PickFace(core::line3df({200, 5000, 300}, {200, -5000, 300}), point, triangle), 4);
    // The hit point lies on the picked face: the top is at y 800, and the front, tested next, at z
    // 0.
    EXPECT_NEAR(point.Y, 800, 0.01);
    EXPECT_EQ(cloak->PickFace(core::line3df({200, 400, -5000}, {200, 400, 5000}), point, triangle), 0);
    EXPECT_NEAR(point.Z, 0, 0.01);
}

}  // namespace
