#pragma once
// The selection box of one placed 3D facility, a child of its CCustomSceneNode. The node is a
// unit cube (0..1 on each axis) placed at the model box's minimum corner and scaled by the box's
// extent, so it covers the model exactly. Each of its six faces has a green frame ring 5 design
// units wide (a mesh node, shown while the cloak is visible) and a full quad with a triangle
// selector, so the view can tell which face a ray hits even while the cloak is hidden.
//
// Faces: 0 minimum Z, 1 maximum X, 2 maximum Z, 3 minimum X, 4 top, 5 bottom.
#include <ISceneNode.h>
#include <IMeshSceneNode.h>
#include <ITriangleSelector.h>
#include <SMaterial.h>
#include <SMesh.h>
#include <line3d.h>
#include <triangle3d.h>

class CCubicCloakSceneNode : public irr::scene::ISceneNode {
public:
    enum { FACE_COUNT = 6 };

    // Made without a parent: AddSceneNode adds it when it is whole.
    CCubicCloakSceneNode(irr::scene::ISceneManager* smgr, const irr::core::vector3df& position,
                         const irr::core::vector3df& scale);
    ~CCubicCloakSceneNode() override;

    void OnRegisterSceneNode() override;
    void render() override {}
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return Box; }
    irr::video::SMaterial& getMaterial(irr::u32 num) override { return Materials[num < 2 ? num : 0]; }
    irr::u32 getMaterialCount() const override { return 2; }

    // (Re)builds the six faces for a model of the given size (width X, height Y, depth Z, in
    // design units), so that each frame is 5 units wide on the model. Reuses the face buffers;
    // only the inner corners, the face nodes and the selectors are made anew.
    void BuildFaces(const irr::core::vector3df& size);

    // The face whose quad the ray hits nearest to its start; -1 when none (outputs unchanged).
    // On equal distances the lower face index wins.
    int PickFace(const irr::core::line3d<irr::f32>& ray, irr::core::vector3df& point,
                 irr::core::triangle3df& triangle);

    int ChosenFace = -1;  // the face the view has chosen; -1 none

    irr::scene::IMeshSceneNode* getFaceNode(int face) const { return FaceNodes[face]; }
    irr::scene::IMesh* getFrameMesh(int face) const { return FrameMeshes[face]; }

private:
    void ReleaseMeshes();

    irr::core::aabbox3d<irr::f32> Box;
    irr::scene::SMesh* FrameMeshes[FACE_COUNT];
    irr::scene::SMesh* PickMeshes[FACE_COUNT];
    irr::scene::IMeshSceneNode* FaceNodes[FACE_COUNT];
    irr::scene::ITriangleSelector* Selectors[FACE_COUNT];
    irr::video::SMaterial Materials[2];
};
