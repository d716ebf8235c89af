#pragma once
// A node joins its parent only when it is whole. The engine's node base adds itself to the parent
// given to its constructor before the derived constructor has run; when that one then throws
// (std::bad_alloc while the geometry is built), the parent keeps a pointer to freed memory and
// the scene's teardown crashes. So the nodes made here are constructed without a parent and
// handed to AddSceneNode afterwards:
//     CWallSceneNode* node = AddSceneNode(roomNode, new CWallSceneNode(&wall, smgr));
// A constructor that throws frees its node before anything refers to it.
#include <irrlicht.h>

// Makes node (just constructed without a parent, holding its creation reference) a child of
// parent, which then holds the only reference; brings its absolute position up to date. On a
// failure the node is released and the exception passes on.
template <class TNode>
TNode* AddSceneNode(irr::scene::ISceneNode* parent, TNode* node) {
    try {
        parent->addChild(node);
    } catch (...) {
        // addChild grabs the node before it links it into the child list.
        if (!node->getParent() && node->getReferenceCount() > 1) node->drop();
        node->drop();
        throw;
    }
    node->drop();
    node->updateAbsolutePosition();
    return node;
}

// An engine mesh node for mesh under parent. The engine's mesh node copies the mesh's materials
// in its constructor after it has joined the parent, so it is made without a mesh (nothing can
// fail after the join) and given the mesh once it is in the tree.
irr::scene::IMeshSceneNode* AddMeshNode(irr::scene::ISceneManager& smgr, irr::scene::IMesh* mesh,
                                        irr::scene::ISceneNode* parent,
                                        const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0),
                                        const irr::core::vector3df& rotation = irr::core::vector3df(0, 0, 0));
