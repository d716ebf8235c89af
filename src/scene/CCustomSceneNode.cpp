/*
 * Holds a mesh node as its child and can swap it for a fresh one. The constructor and
 * RefreshModelNode both make the child through AddModelNode, and getBoundingBox answers with the
 * child's box, or with a fixed one while there is no child.
 */
#include "CCustomSceneNode.h"
#include <ISceneManager.h>
#include "AddSceneNode.h"

using namespace irr;

CCustomSceneNode::CCustomSceneNode(scene::IMesh* mesh, scene::ISceneManager* smgr)
    : scene::ISceneNode(nullptr, smgr, -1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 0),
                        core::vector3df(1, 1, 1)),
      EmptyBox(-1, -1, -1, 1, 1, 1) {
    Material.Wireframe = false;
    Material.Lighting = true;
    ModelNode = AddModelNode(mesh);
}

scene::IMeshSceneNode* CCustomSceneNode::AddModelNode(scene::IMesh* mesh) {
    return AddMeshNode(*SceneManager, mesh, this);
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
    if (!mesh) {
        ModelNode->remove();
        ModelNode = nullptr;
        return;
    }
    // The mesh outlives the old node, also when the new one cannot be made.
    mesh->grab();
    ModelNode->remove();
    // Cleared first, so that if AddModelNode throws, getBoundingBox falls back to EmptyBox instead
    // of reading a removed node.
    ModelNode = nullptr;
    try {
        ModelNode = AddModelNode(mesh);
    } catch (...) {
        mesh->drop();
        throw;
    }
    mesh->drop();
}
