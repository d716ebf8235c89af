#pragma once
// The node of a door or window drawn flat on a wall (CFlatFacility): one quad with the
// facility type's picture, clipped to the wall rectangle. The picture is cut, not squeezed,
// where the opening reaches past the wall. The vertices are in wall coordinates (x along the
// wall, Y up from the floor, the wall face at Z = 0 facing -Z).
#include <ISceneNode.h>
#include <S3DVertex.h>
#include <SMaterial.h>
#include <irrArray.h>

class CFlatFacility;

class CFlatFacilitySceneNode : public irr::scene::ISceneNode {
public:
    CFlatFacilitySceneNode(CFlatFacility& owner, irr::scene::ISceneNode* parent, irr::scene::ISceneManager* smgr);

    void OnRegisterSceneNode() override;
    void render() override;
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return Box; }
    irr::core::matrix4 getRelativeTransformation() const override { return Relative; }
    irr::video::SMaterial& getMaterial(irr::u32 i) override { return Material; }
    irr::u32 getMaterialCount() const override { return 1; }

    // After the facility was moved or resized, or its wall was rebuilt.
    void Rebuild();

    const irr::core::array<irr::video::S3DVertex>& Vertices() const { return Verts; }
    const irr::core::array<irr::u16>& Indices() const { return TriangleIndices; }

    CFlatFacility& Owner;

private:
    irr::core::aabbox3d<irr::f32> Box;
    irr::core::array<irr::video::S3DVertex> Verts;
    irr::core::array<irr::u16> TriangleIndices;
    irr::video::SMaterial Material;
    irr::core::matrix4 Relative;
};

// Creates the opening's node under the wall node, stores it in the facility and returns it.
CFlatFacilitySceneNode* BuildFlatFacilityNode(CFlatFacility& opening, irr::scene::ISceneNode* wallNode, irr::scene::ISceneManager* smgr);
