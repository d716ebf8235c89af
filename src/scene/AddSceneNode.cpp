/*
 * Puts an engine mesh node under its parent first and hands it the mesh second, removing the node
 * again when that second step throws.
 */
#include "AddSceneNode.h"

using namespace irr;

scene::IMeshSceneNode* AddMeshNode(scene::ISceneManager& smgr, scene::IMesh* mesh, scene::ISceneNode* parent,
                                   const core::vector3df& position, const core::vector3df& rotation) {
    // The final true makes the engine create a node although the mesh is null.
    scene::IMeshSceneNode* node =
        smgr.addMeshSceneNode(nullptr, parent, -1, position, rotation, core::vector3df(1, 1, 1), true);
    if (!node || !mesh) return node;
    try {
        node->setMesh(mesh);
    } catch (...) {
        // Its materials may be half copied: it must never be drawn.
        node->remove();
        throw;
    }
    return node;
}
