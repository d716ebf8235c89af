/*
 * Builds a large square in a node's coordinates and intersects rays with it. MakeHorizontal and
 * MakeVertical differ only in corners and normal; Make turns these into a mesh and a triangle
 * selector tied to the node, which Hit then queries. Before the first Make, and again after
 * Release, Hit returns false.
 */
#include "CDragPlane.h"

#include "CScenePicker.h"
#include "PickMesh.h"

using namespace irr;
using core::vector3df;

namespace {
// Also the limit of a drag: a ray that crosses the plane at x = 100001 in node coordinates misses.
constexpr float kHalf = 100000.0f;
}

void CDragPlane::MakeHorizontal(scene::ISceneManager& scene, scene::ISceneNode& node, float height) {
    const vector3df corners[4] = {{-kHalf, height, -kHalf}, {kHalf, height, -kHalf}, {kHalf, height, kHalf},
                                  {-kHalf, height, kHalf}};
    Make(scene, node, corners, vector3df(0, 1, 0));
}

void CDragPlane::MakeVertical(scene::ISceneManager& scene, scene::ISceneNode& node, float depth) {
    const vector3df corners[4] = {{-kHalf, kHalf, depth}, {kHalf, kHalf, depth}, {kHalf, -kHalf, depth},
                                  {-kHalf, -kHalf, depth}};
    Make(scene, node, corners, vector3df(0, 0, -1));
}

void CDragPlane::Make(scene::ISceneManager& scene, scene::ISceneNode& node, const vector3df corners[4],
                      const vector3df& normal) {
    Release();
    mesh_ = new scene::SMesh();
    AppendPickQuad(*mesh_, corners[0], corners[1], corners[2], corners[3], normal);
    selector_ = scene.createTriangleSelector(mesh_, &node);
    scene_ = &scene;
    node_ = &node;
    // Hit needs the node to convert points, so a reference keeps it alive; scene_ is held without
    // one and must outlive the calls to Hit.
    node_->grab();
}

bool CDragPlane::Hit(const core::line3df& ray, vector3df& local) const {
    if (!selector_) return false;
    vector3df world;
    core::triangle3df triangle;
    scene::ISceneNode* hitNode = nullptr;
    if (!scene_->getSceneCollisionManager()->getCollisionPoint(ray, selector_, world, triangle, hitNode)) return false;
    local = CScenePicker::ToNodeSpace(*node_, world);
    return true;
}

void CDragPlane::Release() {
    if (selector_) selector_->drop();
    if (mesh_) mesh_->drop();
    if (node_) node_->drop();
    // Cleared pointers let Release run again, as from the destructor, without dropping twice.
    selector_ = nullptr;
    mesh_ = nullptr;
    node_ = nullptr;
    scene_ = nullptr;
}
