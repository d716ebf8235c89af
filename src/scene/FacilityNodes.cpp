/*
 * Gives a placed facility its nodes in the engine's scene and keeps their transformation in step
 * with its size, position and angle. BuildFacilityNodes creates the objects, then runs the
 * emissive and placement steps, which do nothing without facility.node. Both PlaceFacilityNodes
 * overloads end in PlaceNodes, which takes its matrix from FacilityPlacement; the plain one also
 * writes facility.transform, the preview leaves it alone.
 */
#include "FacilityNodes.h"
#include "AddSceneNode.h"
#include <IAnimatedMesh.h>
#include <ISceneManager.h>
#include <ITriangleSelector.h>
#include <cmath>
#include "CCubicCloakSceneNode.h"
#include "CCustomSceneNode.h"
#include "CSolidFacility.h"
#include "FacilityEngine.h"
#include "FacilityMesh.h"

using namespace irr;

namespace {

// The engine's product a * b applies b first, so the mesh rotation acts before the swap. The four
// entries send Y to Z and Z to Y: (1, 2, 3) becomes (1, 3, 2).
core::matrix4 AxesOf(const CFacilityModel& model) {
    core::matrix4 axes;
    if (model.flipAxes) {
        axes[5] = 0.0f;
        axes[6] = 1.0f;
        axes[9] = 1.0f;
        axes[10] = 0.0f;
    }
    core::matrix4 rotation;
    rotation.setRotationDegrees(core::vector3df(model.meshRotation.x, model.meshRotation.y, model.meshRotation.z));
    return axes * rotation;
}

CCustomSceneNode* CustomNode(CSolidFacility& facility) {
    return static_cast<CCustomSceneNode*>(facility.node);
}

// Parents go first, because a node's absolute transformation is computed from its parent's.
void UpdateTree(scene::ISceneNode* node) {
    node->updateAbsolutePosition();
    for (scene::ISceneNode* child : node->getChildren())
        UpdateTree(child);
}

// The nodes come from facility, the numbers to place them by from values; in the plain placement
// both are the same object. With store false the nodes move while facility.transform keeps its
// last stored matrix.
void PlaceNodes(CSolidFacility& facility, const CSolidFacility& values, bool store) {
    CCustomSceneNode* node = CustomNode(facility);
    if (!node || !facility.model || !node->getModelNode() || !node->getModelNode()->getMesh())
        return;
    const core::aabbox3df box = node->getModelNode()->getMesh()->getBoundingBox();
    const SRoomPlacement room = values.RoomPlacement();
    const core::matrix4 m = FacilityPlacement(*facility.model, box.MinEdge, box.MaxEdge, values.size, room.position,
                                              room.angle, values.customZoom);
    if (store)
        facility.transform = m;
    node->setTransformation(m);
    if (facility.cloakNode) {
        // The frames are 5 units wide on the placed model: the cube's edges after the placement.
        const core::vector3df extent = box.getExtent();
        // Each triple is where a unit step along one mesh axis lands, so its length is the stretch
        // of that axis: a mesh 2 wide with a factor of 50 gives an edge of 100. The axes are the
        // mesh's own, before any swap, because the cloak was made from the mesh's box.
        const core::vector3df columns[3] = {{m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}};
        static_cast<CCubicCloakSceneNode*>(facility.cloakNode)
            ->BuildFaces(core::vector3df(f32(columns[0].getLength()) * extent.X, f32(columns[1].getLength()) * extent.Y,
                                         f32(columns[2].getLength()) * extent.Z));
    }
    // Picking may follow before the next frame brings the absolute positions up to date.
    UpdateTree(node);
}

}  // namespace

core::matrix4 FacilityPlacement(const CFacilityModel& model, const core::vector3df& boxMin,
                                const core::vector3df& boxMax, const core::vector3df& size,
                                const core::vector3df& roomPosition, float roomAngle, double customZoom) {
    const core::matrix4 axes = AxesOf(model);
    core::vector3df lo = boxMin, hi = boxMax;
    if (!axes.isIdentity()) {
        axes.transformVect(lo);
        axes.transformVect(hi);
    }
    // A rotation can exchange the two corners' order along an axis, hence the absolute values.
    const core::vector3df extent(std::fabs(hi.X - lo.X), std::fabs(hi.Y - lo.Y), std::fabs(hi.Z - lo.Z));
    const SVec3f natural =
        ModelSizeFromBox(model, SVec3f{boxMin.X, boxMin.Y, boxMin.Z}, SVec3f{boxMax.X, boxMax.Y, boxMax.Z});
    const f32 zoom = customZoom > 0 ? f32(customZoom) : 1.0f;
    // Each axis decides for itself: with size (0, 220, 0), Y is stretched to 220, which over an
    // extent of 200 gives k = 1.1, while X and Z take the natural size times the zoom.
    const f32 wanted[3] = {size.X > 0 ? size.X : natural.x * zoom, size.Y > 0 ? size.Y : natural.y * zoom,
                           size.Z > 0 ? size.Z : natural.z * zoom};
    const f32 extents[3] = {extent.X, extent.Y, extent.Z};
    f32 k[3];
    for (int i = 0; i < 3; ++i)
        k[i] = extents[i] > 1e-6f ? wanted[i] / extents[i] : 1.0f;

    core::matrix4 scale;
    scale.setScale(core::vector3df(k[0], k[1], k[2]));
    core::matrix4 place;
    place.setRotationDegrees(core::vector3df(0, roomAngle, 0));
    place.setTranslation(roomPosition);
    // The scale has to act after the axes, since k was measured on the box as they turn it.
    return place * scale * axes;
}

// Expects a facility without nodes: pointers it already has would be overwritten, not released.
void BuildFacilityNodes(CSolidFacility& facility, scene::ISceneNode* roomNode, scene::ISceneManager* smgr) {
    if (!facility.model || !smgr)
        return;
    scene::IAnimatedMesh* animated = FacilityEngineMesh(*facility.model, smgr);
    scene::IMesh* mesh = animated ? animated->getMesh(0) : nullptr;
    if (!mesh)
        return;
    const core::aabbox3df box = mesh->getBoundingBox();
    // The placement scales the model.
    mesh->setMaterialFlag(video::EMF_NORMALIZE_NORMALS, true);

    CCustomSceneNode* node = AddSceneNode(roomNode, new CCustomSceneNode(mesh, smgr));
    facility.node = node;
    facility.selector = smgr->createTriangleSelector(mesh, node);

    CCubicCloakSceneNode* cloak = new CCubicCloakSceneNode(smgr, box.MinEdge, box.getExtent());
    cloak->setVisible(false);
    facility.cloakNode = AddSceneNode(node, cloak);

    ApplyFacilityEmissive(facility, facility.emissive);
    // Comes after the cloak is attached, because the placement also builds the cloak's faces.
    PlaceFacilityNodes(facility);
}

// The facility holds a reference to the selector alone. The nodes belong to the scene, so remove()
// may destroy them and their pointers must not outlive it.
void ReleaseFacilityNodes(CSolidFacility& facility) {
    if (facility.selector)
        facility.selector->drop();
    facility.selector = nullptr;
    if (facility.node)
        facility.node->remove();  // takes the cloak with it
    facility.node = nullptr;
    facility.cloakNode = nullptr;
}

void PlaceFacilityNodes(CSolidFacility& facility) {
    PlaceNodes(facility, facility, true);
}

void PlaceFacilityNodes(CSolidFacility& facility, const core::vector3df& size, const core::vector3df& position,
                        float angle) {
    CSolidFacility values = facility;
    values.size = size;
    values.position = position;
    values.angle = angle;
    // An attached facility's angle also chooses its wall side, one per quarter turn: -90 becomes
    // 270 and side 3. The % 4 catches a tiny negative angle that rounds up to 360 and would give
    // side 4.
    if (values.wall) {
        float a = std::fmod(angle, 360.0f);
        if (a < 0)
            a += 360.0f;
        values.wallSide = int(a / 90) % 4;
    }
    PlaceNodes(facility, values, false);
}

void ApplyFacilityEmissive(CSolidFacility& facility, int percent) {
    CCustomSceneNode* node = CustomNode(facility);
    if (!node || !node->getModelNode() || !node->getModelNode()->getMesh())
        return;
    // Clamped so that v stays within a colour channel: 50 gives 127 by integer division, and 130
    // counts as 100 and gives 255.
    const int p = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    const u32 v = u32(p * 255 / 100);
    scene::IMesh* mesh = node->getModelNode()->getMesh();
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
        mesh->getMeshBuffer(i)->getMaterial().EmissiveColor = video::SColor(255, v, v, v);
    node->RefreshModelNode();
}
