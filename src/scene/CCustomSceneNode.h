#pragma once
// The node of one placed 3D facility. It carries the facility's placement matrix and one child,
// an engine mesh node that shows the facility's mesh; it draws nothing itself.
#include <ISceneNode.h>
#include <IMeshSceneNode.h>
#include <SMaterial.h>

class CCustomSceneNode : public irr::scene::ISceneNode {
public:
    // Made without a parent: AddSceneNode adds it when it is whole.
    CCustomSceneNode(irr::scene::IMesh* mesh, irr::scene::ISceneManager* smgr);

    void OnRegisterSceneNode() override;
    void render() override {}
    // The model node's box (the model node sits at this node's origin).
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override;
    irr::core::matrix4 getRelativeTransformation() const override { return Transformation; }
    irr::video::SMaterial& getMaterial(irr::u32 num) override { return Material; }
    irr::u32 getMaterialCount() const override { return 1; }

    void setTransformation(const irr::core::matrix4& m) { Transformation = m; }
    // A new model node for the same mesh: the engine's mesh node copies the mesh's materials
    // when it is made, so this is how a changed mesh material reaches the screen.
    void RefreshModelNode();

    irr::scene::IMeshSceneNode* getModelNode() const { return ModelNode; }

private:
    irr::scene::IMeshSceneNode* AddModelNode(irr::scene::IMesh* mesh);

    irr::scene::IMeshSceneNode* ModelNode = nullptr;
    irr::core::aabbox3d<irr::f32> EmptyBox;
    irr::video::SMaterial Material;
    irr::core::matrix4 Transformation;
};
