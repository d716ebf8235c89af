#pragma once
// The parent of everything made from one design. Design coordinates are its coordinates.
#include "COwnSceneNode.h"

class CSolidDesign;

class CRoomSceneNode : public COwnSceneNode {
public:
    CRoomSceneNode(CSolidDesign* owner, irr::scene::ISceneManager* smgr) : COwnSceneNode(smgr), owner(owner) {}

    CSolidDesign* owner;
};
