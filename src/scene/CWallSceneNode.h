#pragma once
// One wall: places the wall in the plan (local X along the wall from its start, Y up, the face
// in Z = 0 facing -Z) and parents its bands and openings. Keeps the picking meshes of the wall's
// face and of a large plane in the wall's plane for dragging along it.
#include "COwnSceneNode.h"
#include "RGeometry.h"

class CWall;

class CWallSceneNode : public COwnSceneNode {
public:
    CWallSceneNode(CWall* owner, irr::scene::ISceneManager* smgr);

    // Rotation by (360 - angle) degrees about the vertical axis, then the translation to the
    // wall's start point; recomputed after the plan was mirrored.
    void UpdatePlacement();
    static irr::core::matrix4 WallPlacement(const CWall& wall);

    // The wall's rectangle (left, top, right, bottom; y down from the top of the wall) as the
    // four corners of a quad in wall coordinates, wall height h.
    static void AppendQuad(irr::scene::SMesh& mesh, const RRect& rect, double h);

    irr::scene::SMesh& FacePickMesh() { return faceMesh_; }
    irr::scene::SMesh& PlanePickMesh() { return planeMesh_; }

    CWall* owner;

private:
    irr::scene::SMesh faceMesh_;
    irr::scene::SMesh planeMesh_;
};
