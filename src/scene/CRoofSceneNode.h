#pragma once
// The ceiling carrier: lifts the ceiling nodes to the room height, so that the ceiling plane is
// at height 0 in its space.
#include "COwnSceneNode.h"

class CRoof;

class CRoofSceneNode : public COwnSceneNode {
public:
    CRoofSceneNode(CRoof* owner, irr::scene::ISceneManager* smgr);

    // After the room height changed.
    void UpdatePlacement();

    CRoof* owner;
};
