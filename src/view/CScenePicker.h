#pragma once
// The pick at a client point: the ray through the active camera, tested against the ceiling,
// the floor, the walls, the facilities and the visible light markers, the strictly nearest hit
// winning (ties go to the earlier category in that order). Plain code on the design's engine
// objects, shared by the drag gestures, the context menus and the catalog drops.
#include <irrlicht.h>
#include "SHitRecord.h"

class CRoofDesign;
class CSolidDesign;

struct SPickView {
    irr::scene::ISceneManager* scene = nullptr;
    irr::scene::ICameraSceneNode* camera = nullptr;  // the active camera
    irr::core::vector3df eye;                       // where the distances are measured from
    unsigned width = 1;                             // the frame the client point lies in
    unsigned height = 1;
    bool showWholeRoom = true;  // false: only the ceiling can be picked
};

class CScenePicker {
public:
    explicit CScenePicker(CSolidDesign& design) : design_(design) {}

    // The ray from the camera through the client pixel (x, y) of a frame of width × height, to
    // the far plane. The engine's own function takes the size of the driver's viewport, which is
    // not the view's: frames are drawn into render targets of the view's size.
    static irr::core::line3df RayThroughPixel(const irr::scene::ICameraSceneNode& camera, int x, int y,
                                               unsigned width, unsigned height);

    // Fills the hit record; false when nothing was hit.
    bool Pick(const SPickView& view, int x, int y, SHitRecord& hit) const;
    // The same for a ray given in world coordinates.
    bool PickRay(const SPickView& view, const irr::core::line3df& ray, SHitRecord& hit) const;

    // The plan point of a point in the ceiling carrier's (or main ceiling node's) coordinates.
    // The ceiling nodes are built in plan coordinates and are never mirrored (the mirrored plan
    // turns walls and floor only), so the plan point is (x, z) whether or not it is mirrored.
    static RPoint CeilingPlanPoint(const irr::core::vector3df& p) { return {p.X, p.Z}; }
    // Where a ray meets the plane of a ceiling (its main node's plane selector), as a plan point;
    // false when it misses or the ceiling has no nodes. The drags across the ceiling use it.
    static bool CeilingPlanePoint(const CRoofDesign& ceiling, const irr::core::line3df& ray, RPoint& plan);

    // A world point in the node's own coordinates.
    static irr::core::vector3df ToNodeSpace(irr::scene::ISceneNode& node, const irr::core::vector3df& world);
    // Where the ray meets the selector's triangles, in the node's coordinates; false when it
    // misses or there is no selector.
    static bool RayHitInNodeSpace(irr::scene::ISceneNode& node, irr::scene::ITriangleSelector* selector,
                                  const irr::core::line3df& ray, irr::core::vector3df& local);

private:
    void PickCeiling(const SPickView& view, const irr::core::line3df& ray, SHitRecord& hit, float& best) const;
    void PickFloor(const SPickView& view, const irr::core::line3df& ray, SHitRecord& hit, float& best) const;
    void PickWalls(const SPickView& view, const irr::core::line3df& ray, SHitRecord& hit, float& best) const;
    void PickFacilities(const SPickView& view, const irr::core::line3df& ray, SHitRecord& hit, float& best) const;
    void PickLights(const SPickView& view, const irr::core::line3df& ray, SHitRecord& hit, float& best) const;

    CSolidDesign& design_;
};
