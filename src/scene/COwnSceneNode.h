#pragma once
// Common base of the scene nodes made from the design: a box, one vertex array, a front and a
// back triangle list, one material and a relative transformation of their own. The index lists
// are 32-bit because a ceiling cut into 50 mm cells easily passes 65 535 vertices; they are drawn
// with drawVertexPrimitiveList(..., EIT_32BIT), which the OpenGL and Burning's drivers support.
#include <irrlicht.h>

class COwnSceneNode : public irr::scene::ISceneNode {
public:
    // Made without a parent: AddSceneNode adds it when it is whole.
    explicit COwnSceneNode(irr::scene::ISceneManager* smgr, irr::s32 id = -1);

    // Registers for the automatic pass when visible, then lets the children register (as the
    // engine's cube node does).
    void OnRegisterSceneNode() override;
    // Draws nothing: shell nodes carry transformations, children and picking meshes only.
    void render() override {}
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return Box; }
    // Own nodes place themselves by this matrix; position, rotation and scale of the engine base
    // are not used.
    irr::core::matrix4 getRelativeTransformation() const override { return Transformation; }
    irr::video::SMaterial& getMaterial(irr::u32 num) override { return Material; }
    irr::u32 getMaterialCount() const override { return 1; }

    void setTransformation(const irr::core::matrix4& m) { Transformation = m; }
    const irr::core::array<irr::video::S3DVertex>& getVertices() const { return Vertices; }
    const irr::core::array<irr::u32>& getFrontIndices() const { return FrontIndices; }
    const irr::core::array<irr::u32>& getBackIndices() const { return BackIndices; }

protected:
    // The ceiling's two passes: the front list solid, then the back list alpha-blended with
    // parameter 0.3, both with the same vertices. The material is left in the second state.
    void drawTwoPasses();
    // One list with the material as it stands.
    void drawList(const irr::core::array<irr::u32>& indices);
    void drawList(const irr::core::array<irr::video::S3DVertex>& vertices,
                  const irr::core::array<irr::u32>& indices);
    // The back list: every front triangle (i0, i1, i2) as (i1, i0, i2).
    void buildBackIndices();

    irr::core::aabbox3d<irr::f32> Box;
    irr::core::array<irr::video::S3DVertex> Vertices;
    irr::core::array<irr::u32> FrontIndices;
    irr::core::array<irr::u32> BackIndices;
    irr::video::SMaterial Material;
    irr::core::matrix4 Transformation;
};
