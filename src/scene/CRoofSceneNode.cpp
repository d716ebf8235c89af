/*
 * Raises its children by the room height. The matrix is rebuilt from the owner each time, so
 * repeated updates do not add up.
 */
#include "CRoofSceneNode.h"
#include "CRoof.h"

using namespace irr;

CRoofSceneNode::CRoofSceneNode(CRoof* owner, scene::ISceneManager* smgr)
    : COwnSceneNode(smgr), owner(owner) {
    Material = video::SMaterial();
    UpdatePlacement();
}

void CRoofSceneNode::UpdatePlacement() {
    Transformation.makeIdentity();
    Transformation.setTranslation(core::vector3df(0, static_cast<f32>(owner->roomHeight), 0));
}
