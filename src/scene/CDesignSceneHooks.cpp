/*
 * Carries changes in the design model over to the scene nodes that show it. Additions build nodes
 * under the design's room node or the wall's node and take the scene manager from there, so
 * without such a parent nothing is built. Changes update the node stored in the model object, and
 * removals release it.
 */
#include "CDesignSceneHooks.h"
#include "CFlatFacilitySceneNode.h"
#include "CFloorSceneNode.h"
#include "CSolidDesign.h"
#include "CWallPartSceneNode.h"
#include "CWallSceneNode.h"
#include "DesignScene.h"
#include "FacilityNodes.h"
#include "LightNodes.h"

using namespace irr;

namespace {

scene::ISceneNode* RoomNodeOf(CSolidDesign* design) {
    return design ? design->roomNode : nullptr;
}

}  // namespace

CDesignSceneHooks& DesignSceneHooks() {
    static CDesignSceneHooks hooks;
    return hooks;
}

// The flat openings follow the bands because their quads are clipped to the wall's length and
// height.
void CDesignSceneHooks::WallBandsRebuilt(CWall& wall) {
    for (const std::unique_ptr<CWallPart>& part : wall.parts)
        BandChanged(*part);
    for (const std::unique_ptr<CFlatFacility>& flat : wall.flatFacilities)
        if (flat->node)
            static_cast<CFlatFacilitySceneNode*>(flat->node)->Rebuild();
}

// A hidden band keeps its node and only turns invisible. A band that is shown without a node gets
// one here, provided its wall has a node to hang it on.
void CDesignSceneHooks::BandChanged(CWallPart& part) {
    if (!part.band.IsShown()) {
        if (part.node)
            part.node->setVisible(false);
        return;
    }
    if (!part.node) {
        if (part.wall && part.wall->node)
            BuildWallPartNode(part, part.wall->node, part.wall->node->getSceneManager());
        return;
    }
    CWallPartSceneNode* node = static_cast<CWallPartSceneNode*>(part.node);
    node->UpdateTexture();
    node->RebuildPieces();
    node->UpdatePlacement();
    // Needed for a band that was hidden before, whose node is still invisible.
    node->setVisible(true);
}

void CDesignSceneHooks::FacilityAdded(CSolidFacility& facility) {
    if (scene::ISceneNode* room = RoomNodeOf(facility.design))
        BuildFacilityNodes(facility, room, room->getSceneManager());
}

void CDesignSceneHooks::FacilityRemoving(CSolidFacility& facility) {
    ReleaseFacilityNodes(facility);
}

void CDesignSceneHooks::FacilityPlacementChanged(CSolidFacility& facility) {
    if (facility.node)
        PlaceFacilityNodes(facility);
}

void CDesignSceneHooks::FacilityEmissiveChanged(CSolidFacility& facility) {
    if (facility.node)
        ApplyFacilityEmissive(facility, facility.emissive);
}

void CDesignSceneHooks::LightAdded(CSolidLight& light) {
    scene::ISceneNode* room = RoomNodeOf(light.design);
    if (!room)
        return;
    BuildLightNodes(light, room, room->getSceneManager());
    // New nodes start from the light's stored flags, while LightVisibilityChanged applies whatever
    // states it is given.
    ShowLightNodes(light, light.enabled, light.markerVisible);
}

void CDesignSceneHooks::LightRemoving(CSolidLight& light) {
    ReleaseLightNodes(light);
}

void CDesignSceneHooks::LightMoved(CSolidLight& light) {
    PlaceLightNodes(light);
}

void CDesignSceneHooks::LightVisibilityChanged(CSolidLight& light, bool shining, bool markerShown) {
    ShowLightNodes(light, shining, markerShown);
}

void CDesignSceneHooks::FloorRebuilt(CFloor& floor) {
    if (floor.node)
        static_cast<CFloorSceneNode*>(floor.node)->Rebuild();
}

void CDesignSceneHooks::FlatFacilityAdded(CFlatFacility& flat) {
    // An opening that already has a node is left alone; building again would overwrite the pointer
    // and leave the first node in the scene.
    if (flat.wall && flat.wall->node && !flat.node)
        BuildFlatFacilityNode(flat, flat.wall->node, flat.wall->node->getSceneManager());
}

void CDesignSceneHooks::FlatFacilityRemoving(CFlatFacility& flat) {
    if (flat.node)
        flat.node->remove();
    // Lets FlatFacilityAdded build a new node later and keeps WallBandsRebuilt away from the
    // removed one.
    flat.node = nullptr;
}

void CDesignSceneHooks::WallsReplaced(CSolidDesign& design) {
    for (const std::unique_ptr<CWall>& wall : design.walls)
        if (wall->node)
            static_cast<CWallSceneNode*>(wall->node)->UpdatePlacement();
    if (design.floor && design.floor->node) {
        // Rebuild renews the drawn triangles and the texture but not the pick mesh, so the
        // selector needs a call of its own.
        static_cast<CFloorSceneNode*>(design.floor->node)->Rebuild();
        RebuildFloorSelector(*design.floor);
    }
    for (const std::unique_ptr<CSolidFacility>& facility : design.facilities)
        if (facility->node)
            PlaceFacilityNodes(*facility);
}

void CDesignSceneHooks::RemoveScene(CSolidDesign& design) {
    RemoveDesignScene(design);
}
