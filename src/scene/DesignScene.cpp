/*
 * Builds the engine scene of a whole design under one room node and takes it down again. The
 * design objects keep plain pointers to their nodes and own references to their selectors, so
 * removal has to drop the selectors and clear the pointers as well as detach the room. Building a
 * design that already has a room removes the old scene first. The hooks are attached once all
 * nodes exist and detached before any are released.
 */
#include "DesignScene.h"
#include "AddSceneNode.h"
#include "CDesignSceneHooks.h"
#include "CFlatFacilitySceneNode.h"
#include "CFloorSceneNode.h"
#include "CRoofSceneNode.h"
#include "CRoomSceneNode.h"
#include "CSolidDesign.h"
#include "CWallPartSceneNode.h"
#include "CWallSceneNode.h"
#include "CeilingNodes.h"
#include "FacilityNodes.h"
#include "LightNodes.h"

using namespace irr;

void BuildCeilingCarrier(CRoof& roof, scene::ISceneManager* smgr, scene::ISceneNode* roomNode) {
    roof.node = AddSceneNode(roomNode, new CRoofSceneNode(&roof, smgr));
    // The ceiling nodes hang under the carrier, so they take their height from it and need it to
    // exist first.
    if (roof.rootDesign)
        BuildCeilingNodes(*roof.rootDesign, roof.node, smgr);
}

void RebuildFloorSelector(CFloor& floor) {
    // Dropping the old selector first lets this run again whenever the floor's outline changes.
    // Without a node the floor is left with no selector.
    if (floor.selector)
        floor.selector->drop();
    floor.selector = nullptr;
    // The cast is unchecked: it relies on BuildFloor storing a floor node here.
    CFloorSceneNode* node = static_cast<CFloorSceneNode*>(floor.node);
    if (!node)
        return;
    // The whole room outline at floor level, grid mapping regions included.
    floor.selector = node->getSceneManager()->createTriangleSelector(&node->PickMesh(), node);
}

void BuildFloor(scene::ISceneManager* smgr, CFloor& floor, scene::ISceneNode* roomNode) {
    // The floor takes its outline from the top ceiling design; without one it gets neither node
    // nor selector.
    CRoofDesign* ceiling = floor.design ? floor.design->TopDesign() : nullptr;
    if (!ceiling)
        return;
    floor.node = AddSceneNode(roomNode, new CFloorSceneNode(&floor, ceiling, smgr));
    RebuildFloorSelector(floor);
}

void BuildWall(CWall& wall, scene::ISceneNode* roomNode, scene::ISceneManager* smgr) {
    CWallSceneNode* node = AddSceneNode(roomNode, new CWallSceneNode(&wall, smgr));
    wall.node = node;
    // Bands that are not shown get no node here, so code that reads a part's node has to expect
    // null.
    for (const std::unique_ptr<CWallPart>& part : wall.parts)
        if (part->band.IsShown())
            BuildWallPartNode(*part, node, smgr);
    for (const std::unique_ptr<CFlatFacility>& flat : wall.flatFacilities)
        BuildFlatFacilityNode(*flat, node, smgr);
    // One selector covers the wall's face, the other the large plane for dragging. The wall owns
    // both references until RemoveDesignScene drops them.
    wall.selectors[0] = smgr->createTriangleSelector(&node->FacePickMesh(), node);
    wall.selectors[1] = smgr->createTriangleSelector(&node->PlanePickMesh(), node);
}

void BuildDesignScene(CSolidDesign& design, scene::ISceneManager* smgr, scene::ISceneNode* parent) {
    if (!smgr)
        return;
    // Without this the old room would stay in the scene while its pointer was overwritten, and its
    // selectors would never be dropped.
    if (design.roomNode)
        RemoveDesignScene(design);
    // The design keeps the creation reference of its room node (dropped with the scene), so the
    // scene can be removed even after the engine has let go of its own nodes.
    CRoomSceneNode* room = AddSceneNode(parent ? parent : smgr->getRootSceneNode(), new CRoomSceneNode(&design, smgr));
    room->grab();
    design.roomNode = room;

    if (design.roof)
        BuildCeilingCarrier(*design.roof, smgr, room);
    if (design.floor)
        BuildFloor(smgr, *design.floor, room);
    for (const std::unique_ptr<CSolidFacility>& facility : design.facilities)
        BuildFacilityNodes(*facility, room, smgr);
    for (const std::unique_ptr<CWall>& wall : design.walls)
        BuildWall(*wall, room, smgr);
    for (const std::unique_ptr<CSolidLight>& light : design.lights)
        BuildLightNodes(*light, room, smgr);
    for (const std::unique_ptr<CSolidLight>& light : design.defaultLights)
        BuildLightNodes(*light, room, smgr);
    // Set last, so the hooks are not attached while the scene is only partly built.
    design.sceneHooks = &DesignSceneHooks();
}

void RemoveDesignScene(CSolidDesign& design) {
    // Only these hooks are detached; others that were put in their place stay.
    if (design.sceneHooks == &DesignSceneHooks())
        design.sceneHooks = nullptr;
    for (const std::unique_ptr<CSolidLight>& light : design.lights)
        ReleaseLightNodes(*light);
    for (const std::unique_ptr<CSolidLight>& light : design.defaultLights)
        ReleaseLightNodes(*light);
    for (const std::unique_ptr<CSolidFacility>& facility : design.facilities)
        ReleaseFacilityNodes(*facility);
    for (const std::unique_ptr<CWall>& wall : design.walls) {
        // A selector keeps a pointer to its node without holding a reference, so it is let go
        // before the room and its subtree are removed.
        for (scene::ITriangleSelector*& selector : wall->selectors) {
            if (selector)
                selector->drop();
            selector = nullptr;
        }
        // The nodes themselves go with the room; clearing the pointers keeps the design from
        // reaching deleted nodes afterwards.
        for (const std::unique_ptr<CWallPart>& part : wall->parts)
            part->node = nullptr;
        for (const std::unique_ptr<CFlatFacility>& flat : wall->flatFacilities)
            flat->node = nullptr;
        wall->node = nullptr;
    }
    if (design.floor) {
        if (design.floor->selector)
            design.floor->selector->drop();
        design.floor->selector = nullptr;
        design.floor->node = nullptr;
    }
    if (design.roof) {
        if (design.roof->rootDesign)
            ReleaseCeilingNodes(*design.roof->rootDesign);
        design.roof->node = nullptr;
    }
    if (design.roomNode) {
        // Removing detaches the room and gives up the parent's reference; the reference taken at
        // build time keeps it alive until the drop on the next line. With the pointer cleared, a
        // repeated call skips this step.
        design.roomNode->remove();
        design.roomNode->drop();
        design.roomNode = nullptr;
    }
}
