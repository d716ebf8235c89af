#include "CCustomSceneNode.h"
#include <ISceneManager.h>

using namespace irr;

CCustomSceneNode::CCustomSceneNode(scene::IMesh* mesh, scene::ISceneNode* parent, scene::ISceneManager* smgr)
    : scene::ISceneNode(parent, smgr, -1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 0),
                        core::vector3df(1, 1, 1)),
      EmptyBox(-1, -1, -1, 1, 1, 1) {
    Material.Wireframe = false;
    Material.Lighting = true;
    ModelNode = AddModelNode(mesh);
}

scene::IMeshSceneNode* CCustomSceneNode::AddModelNode(scene::IMesh* mesh) {
    return SceneManager->addMeshSceneNode(mesh, this, -1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 0),
                                          core::vector3df(1, 1, 1));
}

void CCustomSceneNode::OnRegisterSceneNode() {
    if (IsVisible)
        SceneManager->registerNodeForRendering(this);
    ISceneNode::OnRegisterSceneNode();
}

const core::aabbox3d<f32>& CCustomSceneNode::getBoundingBox() const {
    return ModelNode ? ModelNode->getBoundingBox() : EmptyBox;
}

void CCustomSceneNode::RefreshModelNode() {
    if (!ModelNode)
        return;
    scene::IMesh* mesh = ModelNode->getMesh();
    if (mesh)
        mesh->grab();
    ModelNode->remove();
    ModelNode = mesh ? AddModelNode(mesh) : nullptr;
    if (mesh)
        mesh->drop();
}
