#pragma once
// A design as an engine scene, and its removal. The view builds and removes it any number of
// times while the design lives; between the two the design's model operations reach the nodes
// through CDesignSceneHooks.
#include <irrlicht.h>

class CFloor;
class CRoof;
class CSolidDesign;
class CWall;

// In this order: the room node (child of parent, the scene root when null), the ceiling carrier
// with the ceiling nodes, the floor, the facilities, the walls with their bands and openings,
// the lights (placed ones, then those of simple lighting). A scene the design already has is
// removed first.
void BuildDesignScene(CSolidDesign& design, irr::scene::ISceneManager* smgr, irr::scene::ISceneNode* parent = nullptr);
// Releases every node and selector of the design and clears its pointers; the design stays.
void RemoveDesignScene(CSolidDesign& design);

// The steps of the build.
void BuildCeilingCarrier(CRoof& roof, irr::scene::ISceneManager* smgr, irr::scene::ISceneNode* roomNode);
void BuildFloor(irr::scene::ISceneManager* smgr, CFloor& floor, irr::scene::ISceneNode* roomNode);
void BuildWall(CWall& wall, irr::scene::ISceneNode* roomNode, irr::scene::ISceneManager* smgr);

// The floor's selector anew on the room outline (after the plan was mirrored).
void RebuildFloorSelector(CFloor& floor);
