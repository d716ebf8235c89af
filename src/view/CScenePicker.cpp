/*
 * Finds what lies under a pixel by shooting a world ray from the camera and colliding it with the
 * selectors of the design's objects. Each category keeps its own nearest hit and writes its
 * details into the record; PickRay then compares the five squared distances and sets the flag of
 * one winner. Details of the losing categories stay in the record, so a reader must look at the
 * flags to know what was picked. Points are found in world space and mostly converted to the space
 * of the node they belong to.
 */
#include "CScenePicker.h"

#include <limits>
#include "CCubicCloakSceneNode.h"
#include "CRoofDesign.h"
#include "CSolidDesign.h"

using namespace irr;
using core::vector3df;

vector3df CScenePicker::ToNodeSpace(scene::ISceneNode& node, const vector3df& world) {
    // A transformation without an inverse leaves the identity in place: the point stays as it is.
    core::matrix4 inverse;
    node.getAbsoluteTransformation().getInverse(inverse);
    vector3df local;
    inverse.transformVect(local, world);
    return local;
}

bool CScenePicker::RayHitInNodeSpace(scene::ISceneNode& node, scene::ITriangleSelector* selector,
                                     const core::line3df& ray, vector3df& local) {
    if (!selector) return false;
    vector3df world;
    core::triangle3df triangle;
    scene::ISceneNode* hitNode = nullptr;
    if (!node.getSceneManager()->getSceneCollisionManager()->getCollisionPoint(ray, selector, world, triangle,
                                                                              hitNode))
        return false;
    // The collision manager answers in world coordinates, so the point is converted before it is
    // handed out; on a miss the caller's point is left as it was.
    local = ToNodeSpace(node, world);
    return true;
}

bool CScenePicker::CeilingPlanePoint(const CRoofDesign& ceiling, const core::line3df& ray, RPoint& plan) {
    vector3df local;
    if (!ceiling.ceilingNode || !RayHitInNodeSpace(*ceiling.ceilingNode, ceiling.selectors[1], ray, local))
        return false;
    plan = CeilingPlanPoint(local);
    return true;
}

namespace {

constexpr float kFar = std::numeric_limits<float>::max();  // 3.4028235e38

// A direction of the node's own space in world coordinates.
vector3df WorldDirection(scene::ISceneNode& node, const vector3df& local) {
    vector3df world = local;
    // Only the matrix's rotation and scale part is applied, so the node's position does not shift
    // the direction. The length is not normalized, which is enough for callers that look at the
    // sign of a dot product.
    node.getAbsoluteTransformation().rotateVect(world);
    return world;
}

bool Collide(scene::ISceneManager& scene, const core::line3df& ray, scene::ITriangleSelector* selector,
             vector3df& point, core::triangle3df& triangle) {
    if (!selector) return false;
    scene::ISceneNode* node = nullptr;
    return scene.getSceneCollisionManager()->getCollisionPoint(ray, selector, point, triangle, node);
}

}  // namespace

core::line3df CScenePicker::RayThroughPixel(const scene::ICameraSceneNode& camera, int x, int y, unsigned width,
                                             unsigned height) {
    const scene::SViewFrustum* f = camera.getViewFrustum();
    const vector3df farLeftUp = f->getFarLeftUp();
    const vector3df leftToRight = f->getFarRightUp() - farLeftUp;
    const vector3df upToDown = f->getFarLeftDown() - farLeftUp;
    // The fractions run from the left and top edges: x = 200 in a frame 800 wide gives 0.25. A
    // zero size is replaced by 1 to avoid the division by zero.
    const float dx = float(x) / float(width ? width : 1);
    const float dy = float(y) / float(height ? height : 1);
    core::line3df ray;
    if (camera.isOrthogonal())
        ray.start = f->cameraPosition + leftToRight * (dx - 0.5f) + upToDown * (dy - 0.5f);
    else
        ray.start = f->cameraPosition;
    ray.end = farLeftUp + leftToRight * dx + upToDown * dy;
    return ray;
}

bool CScenePicker::Pick(const SPickView& view, int x, int y, SHitRecord& hit) const {
    // Cleared before any early return, so a false result does not leave the previous hit in the
    // record.
    hit.Reset();
    if (!view.scene || !view.camera) return false;
    return PickRay(view, RayThroughPixel(*view.camera, x, y, view.width, view.height), hit);
}

bool CScenePicker::PickRay(const SPickView& view, const core::line3df& ray, SHitRecord& hit) const {
    hit.Reset();
    if (!view.scene) return false;
    // Best squared distances per category, in the order ceiling, floor, wall, facility, light.
    float best[5] = {kFar, kFar, kFar, kFar, kFar};
    PickCeiling(view, ray, hit, best[0]);
    if (view.showWholeRoom) {
        PickFloor(view, ray, hit, best[1]);
        PickWalls(view, ray, hit, best[2]);
        PickFacilities(view, ray, hit, best[3]);
        PickLights(view, ray, hit, best[4]);
    }
    // A category without a hit still holds kFar; this table keeps such an entry out of the
    // comparison.
    const bool met[5] = {hit.ceilingTouched, hit.floorTouched, hit.hitWall != nullptr, hit.hitFacility != nullptr,
                         hit.hitLight != nullptr};
    int winner = -1;
    for (int i = 0; i < 5; ++i)
        if (met[i] && (winner < 0 || best[i] < best[winner])) winner = i;
    bool* flags[5] = {&hit.ceiling, &hit.floor, &hit.wall, &hit.facility, &hit.light};
    if (winner < 0) return false;
    *flags[winner] = true;
    return true;
}

void CScenePicker::PickCeiling(const SPickView& view, const core::line3df& ray, SHitRecord& hit,
                               float& best) const {
    CRoofDesign* top = design_.TopDesign();
    if (!top || !design_.roof->node) return;
    vector3df point;
    core::triangle3df triangle;
    if (!Collide(*view.scene, ray, top->selectors[0], point, triangle)) return;
    hit.ceilingTouched = true;
    // All categories measure from view.eye, not from the ray's start, which keeps their distances
    // comparable. Squared distances are enough for ordering.
    best = point.getDistanceFromSQ(view.eye);
    // The point goes into the space of the main roof's node, even when the top design is another
    // ceiling, because the plan point is read from those coordinates.
    hit.ceilingPoint = ToNodeSpace(*design_.roof->node, point);
    hit.ceilingPlanPoint = CeilingPlanPoint(hit.ceilingPoint);
    const RPoint grid = top->ToGrid(hit.ceilingPlanPoint);
    hit.ceilingColumn = top->ColumnAt(grid.x).index;
    hit.ceilingRow = top->RowAt(grid.y).index;
    hit.ceilingHost = top->HostAt(hit.ceilingPlanPoint);
}

void CScenePicker::PickFloor(const SPickView& view, const core::line3df& ray, SHitRecord& hit, float& best) const {
    CFloor* floor = design_.floor.get();
    if (!floor || !floor->node || !floor->selector) return;
    vector3df point;
    core::triangle3df triangle;
    if (!Collide(*view.scene, ray, floor->selector, point, triangle)) return;
    // The floor is drawn facing up: it counts when the ray comes down onto it.
    if (ray.getVector().dotProduct(WorldDirection(*floor->node, vector3df(0, 1, 0))) >= 0) return;
    hit.floorTouched = true;
    best = point.getDistanceFromSQ(view.eye);
    hit.floorPoint = ToNodeSpace(*floor->node, point);
}

void CScenePicker::PickWalls(const SPickView& view, const core::line3df& ray, SHitRecord& hit, float& best) const {
    const vector3df along = ray.getVector();
    for (const auto& wall : design_.walls) {
        if (!wall->node) continue;
        vector3df point;
        core::triangle3df triangle;
        if (!Collide(*view.scene, ray, wall->selectors[0], point, triangle)) continue;
        // A wall is drawn on its -Z side (the side its bands face): it counts seen from there.
        if (along.dotProduct(WorldDirection(*wall->node, vector3df(0, 0, -1))) >= 0) continue;
        const float d = point.getDistanceFromSQ(view.eye);
        // Strictly nearer only: of two walls at the same distance the first in the list stays.
        if (!(d < best)) continue;
        best = d;
        hit.hitWall = wall.get();
        hit.wallPoint = ToNodeSpace(*wall->node, point);
    }
    if (!hit.hitWall) return;
    // Wall parts are looked up by the distance from the top, while the node's Y grows upward: on a
    // wall 2700 high a hit at Y 2000 is 700 from the top. This runs once, for the nearest wall.
    const double fromTop = hit.hitWall->height - hit.wallPoint.Y;
    hit.wallPart = hit.hitWall->PartAt(hit.wallPoint.X, fromTop);
    hit.flatFacility = hit.hitWall->FlatFacilityAt(hit.wallPoint.X, fromTop);
}

void CScenePicker::PickFacilities(const SPickView& view, const core::line3df& ray, SHitRecord& hit,
                                  float& best) const {
    for (const auto& facility : design_.facilities) {
        if (!facility->node) continue;
        vector3df point;
        core::triangle3df triangle;
        int face = -1;
        auto* cloak = static_cast<CCubicCloakSceneNode*>(facility->cloakNode);
        // A visible cloak stands in for the facility's own selector: the ray must meet one of its
        // faces, and a ray that misses the cloak misses the facility. Without a visible cloak the
        // facility itself is tested and the face is reported as 6, outside the 0 to 5 that the
        // context menu accepts as a cloak face.
        if (cloak && cloak->isVisible()) {
            face = cloak->PickFace(ray, point, triangle);
            if (face < 0) continue;
        } else {
            if (!Collide(*view.scene, ray, facility->selector, point, triangle)) continue;
            face = 6;
        }
        const float d = point.getDistanceFromSQ(view.eye);
        if (!(d < best)) continue;
        best = d;
        hit.hitFacility = facility.get();
        hit.chosenFace = face;
        // This point stays in world coordinates, unlike the wall and floor points.
        hit.facilityPoint = point;
    }
}

void CScenePicker::PickLights(const SPickView& view, const core::line3df& ray, SHitRecord& hit, float& best) const {
    const vector3df along = ray.getVector();
    // Both lists compete for the same best distance, so the nearest marker of either wins and on a
    // tie the one from design_.lights stays.
    for (const auto* list : {&design_.lights, &design_.defaultLights})
    for (const auto& light : *list) {
        if (!light->markerVisible || !light->markerNode || !light->markerNode->isVisible()) continue;
        vector3df point;
        core::triangle3df triangle;
        if (!Collide(*view.scene, ray, light->selector, point, triangle)) continue;
        // The marker's outside faces the eye: an eye inside the sphere does not pick it.
        if (along.dotProduct(point - light->markerNode->getAbsolutePosition()) >= 0) continue;
        const float d = point.getDistanceFromSQ(view.eye);
        if (!(d < best)) continue;
        best = d;
        hit.hitLight = light.get();
        hit.lightPoint = point;
    }
}
