#include "CRoofSceneNode.h"
#include "CRoof.h"

using namespace irr;

CRoofSceneNode::CRoofSceneNode(CRoof* owner, scene::ISceneNode* parent, scene::ISceneManager* smgr)
    : COwnSceneNode(parent, smgr), owner(owner) {
    Material = video::SMaterial();
    UpdatePlacement();
}

void CRoofSceneNode::UpdatePlacement() {
    Transformation.makeIdentity();
    Transformation.setTranslation(core::vector3df(0, static_cast<f32>(owner->roomHeight), 0));
}
