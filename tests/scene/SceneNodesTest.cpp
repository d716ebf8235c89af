// The design scene on Irrlicht's null driver: build order and parentage, transforms, the floor,
// picking through the collision manager, lights, and building and removing it repeatedly.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "CBendGridMappingSceneNode.h"
#include "CDesignSceneHooks.h"
#include "CEdgeStripeSceneNode.h"
#include "CFloorSceneNode.h"
#include "CGridMappingSceneNode.h"
#include "CRoofSceneNode.h"
#include "CRoomSceneNode.h"
#include "CWallSceneNode.h"
#include "DesignScene.h"
#include "FacilityEngine.h"
#include "LightNodes.h"
#include "SceneFixture.h"

using namespace irr;

namespace {

// Copies the node's children, in the order the engine holds them, into a vector, because the
// engine's child list cannot be indexed and the order tests need positions.
std::vector<scene::ISceneNode*> Children(scene::ISceneNode* node) {
    std::vector<scene::ISceneNode*> out;
    for (scene::ISceneNode* child : node->getChildren())
        out.push_back(child);
    return out;
}

// Compares each axis on its own, so a failure names the axis. The default tolerance is a hundredth
// of a millimetre, which leaves room for float rounding in matrices.
void ExpectNear(const core::vector3df& a, const core::vector3df& b, float eps = 1e-2f) {
    EXPECT_NEAR(a.X, b.X, eps);
    EXPECT_NEAR(a.Y, b.Y, eps);
    EXPECT_NEAR(a.Z, b.Z, eps);
}

// Takes the vector by value because transformVect overwrites its argument; the caller's point
// stays as it was.
core::vector3df Apply(const core::matrix4& m, core::vector3df v) {
    m.transformVect(v);
    return v;
}

// Builds the whole scene afresh for each test. googletest makes a new fixture object per test, so
// f fills the catalog and opens the device before SetUp, then tears both down after the body. A
// failed ASSERT in SetUp keeps the body from running on null pointers.
class SceneNodes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(f.device, nullptr);
        f.Read(kGridMappingRoom);
        ASSERT_TRUE(f.design);
        BuildDesignScene(*f.design, f.smgr, nullptr);
        f.smgr->getRootSceneNode()->updateAbsolutePosition();
        // No test draws a frame, so nothing else would refresh the absolute transforms after the
        // build. Without this pass the checks of absolute positions and the picking could see
        // stale matrices.
        UpdateAll(f.smgr->getRootSceneNode());
    }
    // Updates the parent before its children: a node's absolute transform is its relative one
    // combined with the parent's absolute one, so the reverse order would use old parent values.
    static void UpdateAll(scene::ISceneNode* node) {
        node->updateAbsolutePosition();
        for (scene::ISceneNode* child : node->getChildren())
            UpdateAll(child);
    }
    CRoofDesign& Top() { return *f.design->TopDesign(); }
    // The sample room holds exactly one grid mapping. With at(), a failed read that left no child
    // throws instead of reading past the end.
    CRoofDesign& Mapping() { return *Top().children.at(0); }

    CSceneFixture f;
};

}  // namespace

TEST_F(SceneNodes, BuildOrderAndParentage) {
    CSolidDesign& d = *f.design;
    ASSERT_NE(d.roomNode, nullptr);
    EXPECT_EQ(d.roomNode->getParent(), f.smgr->getRootSceneNode());
    // Compares addresses, so the design must point at the one shared hooks object and not at a
    // copy.
    EXPECT_EQ(d.sceneHooks, &DesignSceneHooks());

    // Room node: carrier, floor, walls, then per light its light node and marker.
    std::vector<scene::ISceneNode*> room = Children(d.roomNode);
    ASSERT_EQ(d.walls.size(), 4u);
    const size_t lights = d.lights.size() + d.defaultLights.size();
    // Stops the test on a wrong count, since the lines below index into room. With four walls and,
    // say, one light in each list, the count is 2 + 4 + 2 * 2 = 10.
    ASSERT_EQ(room.size(), 2 + d.walls.size() + 2 * lights);
    EXPECT_EQ(room[0], d.roof->node);
    EXPECT_NE(dynamic_cast<CRoofSceneNode*>(room[0]), nullptr);
    EXPECT_EQ(room[1], d.floor->node);
    EXPECT_NE(dynamic_cast<CFloorSceneNode*>(room[1]), nullptr);
    for (size_t i = 0; i < d.walls.size(); ++i) {
        EXPECT_EQ(room[2 + i], d.walls[i]->node);
        EXPECT_NE(d.walls[i]->selectors[0], nullptr);
        EXPECT_NE(d.walls[i]->selectors[1], nullptr);
    }
    // k is the index of the first light node, 6 with four walls. It runs on across both lists, so
    // the user's lights must all come before the default ones, each light node directly before its
    // marker.
    size_t k = 2 + d.walls.size();
    for (auto* list : {&d.lights, &d.defaultLights})
        for (const auto& light : *list) {
            EXPECT_EQ(room[k++], light->lightNode);
            EXPECT_EQ(room[k++], light->markerNode);
            EXPECT_NE(light->selector, nullptr);
        }
    EXPECT_NE(d.floor->selector, nullptr);

    // Carrier: main ceiling node, then the edge stripe.
    std::vector<scene::ISceneNode*> carrier = Children(d.roof->node);
    ASSERT_EQ(carrier.size(), 2u);
    EXPECT_EQ(carrier[0], Top().ceilingNode);
    EXPECT_EQ(carrier[1], Top().edgeNode);
    EXPECT_NE(dynamic_cast<CGridMappingSceneNode*>(carrier[0]), nullptr);
    EXPECT_NE(dynamic_cast<CEdgeStripeSceneNode*>(carrier[1]), nullptr);
    EXPECT_NE(Top().selectors[0], nullptr);
    EXPECT_NE(Top().selectors[1], nullptr);

    // Main node: the grid mapping's four sides, then its own main node and edge stripe.
    std::vector<scene::ISceneNode*> main = Children(Top().ceilingNode);
    // Four sides plus the mapping's main node and edge stripe. They hang under the parent's main
    // ceiling node and not under the carrier, so their relative transforms are measured from the
    // parent's ceiling.
    ASSERT_EQ(main.size(), 6u);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(main[s], Mapping().sides[s]->ceilingNode);
        EXPECT_NE(dynamic_cast<CBendGridMappingSceneNode*>(main[s]), nullptr);
    }
    EXPECT_EQ(main[4], Mapping().ceilingNode);
    EXPECT_EQ(main[5], Mapping().edgeNode);
}

TEST_F(SceneNodes, Transforms) {
    CSolidDesign& d = *f.design;
    EXPECT_NEAR(d.roof->node->getAbsolutePosition().Y, 2400, 1e-3);
    EXPECT_NEAR(Top().ceilingNode->getAbsolutePosition().Y, 2400, 1e-3);
    // The grid mapping is raised by its hoist; its trim follows it.
    EXPECT_NEAR(Mapping().ceilingNode->getAbsolutePosition().Y, 2600, 1e-3);
    // The XML gives hoist="200", so the trim sits at 2400 + 200 = 2600, level with the raised
    // ceiling, while the outer trim stays at 2400.
    EXPECT_NEAR(Mapping().edgeNode->getAbsolutePosition().Y, 2600, 1e-3);
    EXPECT_NEAR(Top().edgeNode->getAbsolutePosition().Y, 2400, 1e-3);

    // A wall's local x axis runs from its start corner to its end corner, and plan y becomes world
    // z. Three points along that axis pin down both the origin and the direction.
    for (const auto& wall : d.walls) {
        const core::matrix4 m = wall->node->getRelativeTransformation();
        ExpectNear(Apply(m, {0, 0, 0}), {float(wall->start.x), 0, float(wall->start.y)});
        // The stored angle is in degrees. A wall at 90 starting at plan (6000, 0) would take local
        // (1000, 0, 0) to world (6000, 0, 1000).
        const double a = wall->angle * M_PI / 180;
        ExpectNear(Apply(m, {1000, 0, 0}),
                   {float(wall->start.x + 1000 * std::cos(a)), 0, float(wall->start.y + 1000 * std::sin(a))});
        // Ties the stored length and angle to the end corner: if either disagreed with the
        // outline, the far end would miss it.
        ExpectNear(Apply(m, {float(wall->length), 0, 0}), {float(wall->end.x), 0, float(wall->end.y)});
        // The translation is cleared first because a wall that starts away from the origin would
        // fail the identity test even with no rotation at all.
        if (wall->angle == 0) {
            core::matrix4 rotation = m;
            rotation.setTranslation({0, 0, 0});
            EXPECT_TRUE(rotation.isIdentity()) << "wall " << wall->cornerIndex;
        }
    }
    // Makes sure the identity check in the loop ran at least once; without a wall at angle 0 it
    // would pass by testing nothing.
    EXPECT_TRUE(std::any_of(d.walls.begin(), d.walls.end(), [](const auto& w) { return w->angle == 0; }));

    // Sides: the sub-design's x runs along the base line, its y up from the parent's ceiling.
    const RRect& b = Mapping().outlineBounds;
    // The sides go round the rectangle, each starting where the one before ends. With the outline
    // from (1200, 1200) to (3600, 2400), the top side starts at (1200, 0, 1200) and 100 mm along
    // it is (1300, 0, 1200).
    struct { int side; core::vector3df start, along; } cases[] = {
        {SIDE_TOP, {float(b.left), 0, float(b.top)}, {1, 0, 0}},
        {SIDE_RIGHT, {float(b.right), 0, float(b.top)}, {0, 0, 1}},
        {SIDE_BOTTOM, {float(b.right), 0, float(b.bottom)}, {-1, 0, 0}},
        {SIDE_LEFT, {float(b.left), 0, float(b.bottom)}, {0, 0, -1}},
    };
    // The third probe uses local z, which carries the sub-design's y. It must come out as world
    // height, so a side stands upright: 200 mm along it reaches the level of the raised ceiling.
    for (const auto& c : cases) {
        const core::matrix4 m = Mapping().sides[c.side]->ceilingNode->getRelativeTransformation();
        ExpectNear(Apply(m, {0, 0, 0}), c.start);
        ExpectNear(Apply(m, {100, 0, 0}), c.start + c.along * 100);
        ExpectNear(Apply(m, {0, 0, 200}), c.start + core::vector3df(0, 200, 0));
    }
}

TEST_F(SceneNodes, CeilingGeometry) {
    auto* main = static_cast<CGridMappingSceneNode*>(Top().ceilingNode);
    // The expected index count comes from 6000 / 50 = 120 by 4000 / 50 = 80 cells, less 48 by 24
    // for the hole: 9600 - 1152 = 8448 cells. Two triangles of three indices per cell make 50688.
    EXPECT_GT(main->getFrontIndices().size(), 0u);
    EXPECT_EQ(main->getBackIndices().size(), main->getFrontIndices().size());
    // 6 m x 4 m minus the 2.4 m x 1.2 m grid mapping, in 50 mm cells.
    EXPECT_EQ(main->getFrontIndices().size(), (120u * 80 - 48 * 24) * 6);
    for (int s = 0; s < 4; ++s) {
        auto* side = static_cast<CBendGridMappingSceneNode*>(Mapping().sides[s]->ceilingNode);
        EXPECT_GT(side->getFrontIndices().size(), 0u) << s;
        EXPECT_EQ(side->getBackIndices().size(), side->getFrontIndices().size());
        EXPECT_NE(side->getMaterial(0).getTexture(0), nullptr);
    }
    // Every ceiling node has a texture of its own.
    std::vector<std::string> names;
    names.push_back(main->Texture().Name());
    names.push_back(static_cast<CGridMappingSceneNode*>(Mapping().ceilingNode)->Texture().Name());
    for (int s = 0; s < 4; ++s)
        names.push_back(static_cast<CBendGridMappingSceneNode*>(Mapping().sides[s]->ceilingNode)->Texture().Name());
    // unique only drops equal neighbours, so the six names are sorted first. The driver looks
    // textures up by name, so two nodes sharing one could end up with the same texture.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
    EXPECT_NE(main->getMaterial(0).getTexture(0), nullptr);
    EXPECT_EQ(Top().imageListener, main);
}

TEST_F(SceneNodes, FloorTextureCoordinatesAndNormals) {
    CSolidDesign& d = *f.design;
    auto* floor = static_cast<CFloorSceneNode*>(d.floor->node);
    // The two tile sizes differ so that swapped axes would show. Rebuild must come before TileSize
    // and the vertices are read, since both are checked against the new values.
    d.floor->tileWidth = 500;
    d.floor->tileHeight = 250;
    floor->Rebuild();
    const SSizeMM tile = floor->TileSize();
    ASSERT_GT(tile.width, 0);
    ASSERT_GT(tile.height, 0);
    const RRect& bounds = Top().outlineBounds;
    const auto& v = floor->getVertices();
    // Samples every 97th vertex, which is enough to catch a wrong formula without thousands of
    // checks.
    for (u32 i = 0; i < v.size(); i += 97) {
        EXPECT_EQ(v[i].Normal, core::vector3df(0, 1, 0));
        EXPECT_EQ(v[i].Pos.Y, 0);
        // Texture coordinates count tiles from the left and bottom edges of the outline. With a
        // 500 x 250 tile, a vertex at x = 1000, z = 3000 in the 4000 mm deep room gets (2, 4).
        EXPECT_NEAR(v[i].TCoords.X, (v[i].Pos.X - bounds.left) / tile.width, 1e-4);
        EXPECT_NEAR(v[i].TCoords.Y, (bounds.bottom - v[i].Pos.Z) / tile.height, 1e-4);
    }
    // The whole room, the grid mapping's region included, with every triangle facing up
    // (clockwise in the plan, the reverse of the ceiling's winding).
    const auto& idx = floor->getFrontIndices();
    double area = 0;
    for (u32 t = 0; t + 2 < idx.size(); t += 3) {
        const core::vector3df &a = v[idx[t]].Pos, &b = v[idx[t + 1]].Pos, &c = v[idx[t + 2]].Pos;
        // Twice the signed area in the x-z plane. For a = (0, 0), b = (0, 50), c = (50, 0) it is 0
        // - 50 * 50 = -2500, which adds 1250 to the area. Doubles are used because products near
        // 24 million exceed what a float holds exactly.
        const double s2 = (double(b.X) - a.X) * (double(c.Z) - a.Z) - (double(b.Z) - a.Z) * (double(c.X) - a.X);
        EXPECT_LT(s2, 0);
        area -= s2 / 2;
    }
    // Since each triangle has the same sign, nothing cancels out. A hole under the grid mapping
    // would leave the sum 2400 * 1200 = 2,880,000 short.
    EXPECT_NEAR(area, 6000.0 * 4000.0, 1);
    EXPECT_EQ(floor->getAbsolutePosition().Y, 0);
}

TEST_F(SceneNodes, PickMeshesAreHitThroughTheCollisionManager) {
    CSolidDesign& d = *f.design;
    scene::ISceneCollisionManager* cm = f.smgr->getSceneCollisionManager();
    // These three are outputs reused by each query, so a hit has to be checked before the next
    // call.
    core::vector3df point;
    core::triangle3df triangle;
    scene::ISceneNode* hitNode = nullptr;

    // Up from the floor at (500, 500): the ceiling outline at room height, and the floor.
    core::line3df up({500, -100, 500}, {500, 5000, 500});
    ASSERT_TRUE(cm->getCollisionPoint(up, Top().selectors[0], point, triangle, hitNode));
    EXPECT_NEAR(point.Y, 2400, 1e-2);
    EXPECT_EQ(hitNode, Top().ceilingNode);
    ASSERT_TRUE(cm->getCollisionPoint(up, d.floor->selector, point, triangle, hitNode));
    EXPECT_NEAR(point.Y, 0, 1e-2);

    // Under the grid mapping the flat ceiling has a hole; the plane mesh is hit everywhere.
    core::line3df intoHole({2000, -100, 1800}, {2000, 5000, 1800});
    // The ray at x = 2000, z = 1800 lies inside the mapping's rectangle, 1200 to 3600 by 1200 to
    // 2400. The parent's outline mesh must let it through to the raised ceiling at 2600.
    EXPECT_FALSE(cm->getCollisionPoint(intoHole, Top().selectors[0], point, triangle, hitNode));
    ASSERT_TRUE(cm->getCollisionPoint(intoHole, Mapping().selectors[0], point, triangle, hitNode));
    EXPECT_NEAR(point.Y, 2600, 1e-2);
    // The floor goes on under the grid mapping.
    ASSERT_TRUE(cm->getCollisionPoint(intoHole, d.floor->selector, point, triangle, hitNode));
    EXPECT_NEAR(point.Y, 0, 1e-2);
    // This ray is far outside the room, so only a mesh reaching well past the outline can be hit.
    // That is what separates selector 1 from selector 0, and it still lies at ceiling height.
    ASSERT_TRUE(cm->getCollisionPoint(core::line3df({50000, 0, -70000}, {50000, 5000, -70000}), Top().selectors[1],
                                      point, triangle, hitNode));
    EXPECT_NEAR(point.Y, 2400, 1e-2);

    // Across the room at 1 m height: the wall face ahead.
    for (const auto& wall : d.walls) {
        const double a = wall->angle * M_PI / 180;
        const core::vector3df mid(float(wall->start.x + wall->length / 2 * std::cos(a)), 1000,
                                  float(wall->start.y + wall->length / 2 * std::sin(a)));
        const core::vector3df centre(3000, 1000, 2000);
        // The ray runs half as far again past the wall's middle, so it crosses the face instead of
        // ending on it. For the wall along z = 0 it goes from z = 2000 to z = -1000.
        core::line3df ray(centre, centre + (mid - centre) * 1.5f);
        ASSERT_TRUE(cm->getCollisionPoint(ray, wall->selectors[0], point, triangle, hitNode)) << wall->cornerIndex;
        ExpectNear(point, mid, 0.5f);
        EXPECT_EQ(hitNode, wall->node);
    }
}

TEST_F(SceneNodes, LightsUnderSimpleAndProfessionalLighting) {
    CSolidDesign& d = *f.design;
    ASSERT_FALSE(d.lights.empty());
    ASSERT_FALSE(d.defaultLights.empty());
    CSolidLight& user = *d.lights[0];
    CSolidLight& simple = *d.defaultLights[0];
    auto* marker = static_cast<scene::IMeshSceneNode*>(user.markerNode);
    EXPECT_FALSE(marker->isVisible());
    for (u32 i = 0; i < marker->getMaterialCount(); ++i) {
        EXPECT_FALSE(marker->getMaterial(i).Lighting);
        EXPECT_TRUE(marker->getMaterial(i).Wireframe);
    }
    EXPECT_NEAR(marker->getMesh()->getBoundingBox().MaxEdge.Y, 50, 1);
    // An Irrlicht light shines along its local z axis; 90 degrees about x turns that straight
    // down.
    ExpectNear(user.lightNode->getRotation(), {90, 0, 0});
    ExpectNear(user.lightNode->getPosition(), user.light.Position);

    // Both markers are asked for, so any difference in visibility below comes from the lighting
    // model alone.
    user.markerVisible = true;
    simple.markerVisible = true;
    // With true, only the default lights take part: user lights and markers are hidden whatever
    // their own flags say. A default light still follows its enabled flag, and its marker follows
    // markerVisible.
    ApplyLightingModel(d, true);
    EXPECT_FALSE(user.lightNode->isVisible());
    EXPECT_FALSE(user.markerNode->isVisible());
    EXPECT_EQ(simple.lightNode->isVisible(), simple.enabled);
    EXPECT_TRUE(simple.markerNode->isVisible());

    // The same flags with the other model must give the mirror image, which also shows that the
    // first switch did not overwrite them.
    ApplyLightingModel(d, false);
    EXPECT_EQ(user.lightNode->isVisible(), user.enabled);
    EXPECT_TRUE(user.markerNode->isVisible());
    EXPECT_FALSE(simple.lightNode->isVisible());
    EXPECT_FALSE(simple.markerNode->isVisible());

    // Preview leaves the stored position; a move takes it.
    const core::vector3df before = user.light.Position;
    // The offset is applied to the marker's node only. The stored position is compared exactly,
    // because a preview must not touch it even by rounding.
    PreviewMoveLight(user, {100, 0, -50});
    ExpectNear(user.markerNode->getPosition(), before + core::vector3df(100, 0, -50));
    EXPECT_EQ(user.light.Position, before);
    user.light.Position += core::vector3df(100, 0, -50);
    // The model is changed first and the nodes are then placed from it; changing the position
    // alone is not what moves them.
    PlaceLightNodes(user);
    ExpectNear(user.lightNode->getPosition(), before + core::vector3df(100, 0, -50));

    // Releasing clears the pointers, and those nulls are what let the second call below do
    // nothing.
    ReleaseLightNodes(user);
    EXPECT_EQ(user.lightNode, nullptr);
    EXPECT_EQ(user.markerNode, nullptr);
    EXPECT_EQ(user.selector, nullptr);
    ReleaseLightNodes(user);  // a light without nodes is skipped
}

TEST_F(SceneNodes, BuildAndRemoveRepeatedly) {
    CSolidDesign& d = *f.design;
    scene::ISceneNode* root = f.smgr->getRootSceneNode();
    for (int round = 0; round < 3; ++round) {
        // SetUp has already built the scene, so each round starts by removing. Every pointer
        // checked must be null afterwards, or later code could reach a node that is gone.
        RemoveDesignScene(d);
        EXPECT_EQ(d.roomNode, nullptr);
        EXPECT_EQ(d.roof->node, nullptr);
        EXPECT_EQ(Top().ceilingNode, nullptr);
        EXPECT_EQ(Top().selectors[0], nullptr);
        EXPECT_EQ(Top().imageListener, nullptr);
        EXPECT_EQ(Mapping().sides[0]->ceilingNode, nullptr);
        EXPECT_EQ(d.floor->node, nullptr);
        EXPECT_EQ(d.walls[0]->node, nullptr);
        EXPECT_EQ(d.lights[0]->lightNode, nullptr);
        EXPECT_EQ(d.sceneHooks, nullptr);
        EXPECT_TRUE(root->getChildren().empty());
        BuildDesignScene(d, f.smgr, nullptr);
        // The room node is the only child of the root; a second one would mean the previous scene
        // was left behind.
        EXPECT_EQ(root->getChildren().size(), 1u);
        EXPECT_NE(Top().ceilingNode, nullptr);
    }
    // The textures of removed nodes leave the driver's cache.
    const u32 textures = f.driver->getTextureCount();
    RemoveDesignScene(d);
    BuildDesignScene(d, f.smgr, nullptr);
    // Both counts are taken with a full scene in place, so they are comparable. A texture left in
    // the cache by removal would make the second count larger.
    EXPECT_EQ(f.driver->getTextureCount(), textures);
}

TEST_F(SceneNodes, HooksFollowTheModel) {
    CSolidDesign& d = *f.design;
    // Lights added and deleted through the model get and lose their nodes.
    CSolidLight* light = d.AddLight(d.MakeDefaultLight());
    // No build call comes in between: the node exists only because the model told its scene hooks
    // about the new light.
    ASSERT_NE(light->lightNode, nullptr);
    EXPECT_EQ(light->lightNode->getParent(), d.roomNode);
    // The pointer is not used after this call, since the light no longer belongs to the design.
    d.DeleteLight(light);
    // The floor follows a new tile size.
    auto* floor = static_cast<CFloorSceneNode*>(d.floor->node);
    d.floor->tileWidth = 300;
    d.floor->tileHeight = 300;
    // The tile sizes are plain fields, so the assignments notify nobody; the hook is called by
    // hand to pass the change on.
    DesignSceneHooks().FloorRebuilt(*d.floor);
    // The scaled size is cut down to whole millimetres, not rounded: a scale of 1.005 would turn
    // 300 into 301.
    EXPECT_EQ(floor->TileSize().width, static_cast<int>(300 * d.floor->model->xScale));
    // Removing through the design leaves no node behind.
    d.RemoveScene();
    EXPECT_EQ(d.roomNode, nullptr);
    EXPECT_TRUE(f.smgr->getRootSceneNode()->getChildren().empty());
}

TEST_F(SceneNodes, EdgeStripeIsTheTrimInsideTheEdge) {
    auto* edge = static_cast<CEdgeStripeSceneNode*>(Top().edgeNode);
    const auto& v = edge->getVertices();
    // Corner i of ring r is at index 4 * r + i, which the loop below relies on. Two bands between
    // the rings, four edges each and six indices per edge give 48.
    ASSERT_EQ(v.size(), 12u);  // three rings of the four corners
    EXPECT_EQ(edge->getFrontIndices().size(), 2u * 4 * 6);
    // Ring 1 and ring 2 run 20 and 40 mm inside the 6 m x 4 m outline, at -10 and -2.
    for (u32 i = 0; i < 4; ++i) {
        const core::vector3df& p0 = v[i].Pos;
        const core::vector3df& p1 = v[4 + i].Pos;
        const core::vector3df& p2 = v[8 + i].Pos;
        EXPECT_EQ(p0.Y, -10);
        EXPECT_EQ(p1.Y, -10);
        EXPECT_EQ(p2.Y, -2);
        // At a right-angled corner the inset moves both axes by the full distance: (0, 0) goes to
        // (20, 20) and then (40, 40).
        EXPECT_NEAR(std::fabs(p1.X - p0.X), 20, 1e-3);
        EXPECT_NEAR(std::fabs(p1.Z - p0.Z), 20, 1e-3);
        EXPECT_NEAR(std::fabs(p2.X - p0.X), 40, 1e-3);
        // fabs above hides the direction, so this check is what proves the ring moves inwards.
        EXPECT_TRUE(p1.X > 0 && p1.X < 6000 && p1.Z > 0 && p1.Z < 4000);
    }
    // A straight point (three collinear corners) keeps the band's width.
    const std::vector<RPoint> ring = {{0, 0}, {500, 0}, {1000, 0}, {1000, 800}, {0, 800}};
    const std::vector<RPoint> inner = CEdgeStripeSceneNode::OffsetRing(ring, 20);
    // Point 1 lies in the middle of a straight run, so it may only move square to the edge: x
    // stays 500 and y shifts by 20.
    EXPECT_NEAR(inner[1].x, 500, 1e-9);
    EXPECT_NEAR(std::fabs(inner[1].y), 20, 1e-9);
    // The repeated start point and the closing copy of it are both dropped, leaving (0, 0), (5, 0)
    // and (5, 5).
    EXPECT_EQ(CEdgeStripeSceneNode::CleanRing({{0, 0}, {0, 0}, {5, 0}, {5, 5}, {0, 0}}).size(), 3u);
}

TEST(SceneTeardown, SceneRemovedAfterTheDeviceWentFirst) {
    CSceneFixture f;
    ASSERT_NE(f.device, nullptr);
    f.Read(kGridMappingRoom);
    BuildDesignScene(*f.design, f.smgr, nullptr);
    f.device->drop();
    // Cleared so that the fixture's destructor does not drop the device a second time. The scene
    // manager and driver pointers must not be used from here on.
    f.device = nullptr;
    RemoveDesignScene(*f.design);
    EXPECT_EQ(f.design->roomNode, nullptr);
}

TEST(FacilityTexture, NamedByKeyAndNameCachedAndRefusedForBadBytes) {
    CSceneFixture f;
    ASSERT_NE(f.device, nullptr);
    CFacilityModel& floorTile = *TheCatalog().facilityModels.at(4);
    video::ITexture* t = FacilityEngineTexture(floorTile, f.driver);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::string(t->getName().getPath().c_str()),
              std::to_string(floorTile.key) + "_" + floorTile.name);
    // Compares pointers: the second call must return the same texture object, not an equal one
    // made again.
    EXPECT_EQ(FacilityEngineTexture(floorTile, f.driver), t);  // cached
    EXPECT_EQ(floorTile.engineTexture, t);

    // Carries the BMP signature but is shorter than a BMP file header, so it can be taken for a
    // bitmap by its first bytes and must still fail to load.
    const unsigned char junk[12] = {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const float noRotation[3] = {0, 0, 0};
    CFacilityModel bad(9001, "bad.bmp", FC_FLOOR_TILE, 0, 0, junk, sizeof junk, 100, 100, nullptr, 0, 1.0,
                       noRotation, 1.0, 1.0, nullptr, false);
    EXPECT_EQ(FacilityEngineTexture(bad, f.driver), nullptr);
    // A failed load leaves the cache field null, so no broken texture is kept on the model.
    EXPECT_EQ(bad.engineTexture, nullptr);
}
