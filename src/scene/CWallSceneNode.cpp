/*
 * Places one wall in the plan and builds its two picking quads in wall coordinates. The placement
 * can be recomputed from the owner at any time, but the quads are made once in the constructor,
 * from the wall's length and height at that moment.
 */
#include "CWallSceneNode.h"
#include <cmath>
#include "CWall.h"
#include "PickMesh.h"

using namespace irr;

CWallSceneNode::CWallSceneNode(CWall* owner, scene::ISceneManager* smgr)
    : COwnSceneNode(smgr), owner(owner) {
    UpdatePlacement();
    RRect face;
    face.left = 0, face.top = 0, face.right = owner->length, face.bottom = owner->height;
    AppendQuad(faceMesh_, face, owner->height);
    RRect plane;
    plane.left = -100000, plane.top = -100000, plane.right = 100000, plane.bottom = 100000;
    AppendQuad(planeMesh_, plane, owner->height);
}

core::matrix4 CWallSceneNode::WallPlacement(const CWall& wall) {
    // 360 - angle, taken modulo 360 so that a wall at angle 0 gets an exact identity rotation.
    double turn = std::fmod(360.0 - wall.angle, 360.0);
    // The remainder keeps the sign of its dividend: an angle of 450 gives -90, which becomes 270.
    if (turn < 0)
        turn += 360.0;
    core::matrix4 m;
    if (turn != 0)
        m.setRotationDegrees(core::vector3df(0, static_cast<f32>(turn), 0));
    // Setting the translation leaves the rotation part of the matrix untouched. The plan's y
    // becomes the engine's Z.
    m.setTranslation(core::vector3df(static_cast<f32>(wall.start.x), 0, static_cast<f32>(wall.start.y)));
    return m;
}

void CWallSceneNode::UpdatePlacement() {
    Transformation = WallPlacement(*owner);
}

void CWallSceneNode::AppendQuad(scene::SMesh& mesh, const RRect& r, double h) {
    auto at = [h](double x, double y) {
        // Turns y down into Y up: with h 2700, y 0 lands at 2700 and y 2700 at 0.
        return core::vector3df(static_cast<f32>(x), static_cast<f32>(h - y), 0);
    };
    AppendPickQuad(mesh, at(r.left, r.top), at(r.right, r.top), at(r.right, r.bottom), at(r.left, r.bottom),
                   core::vector3df(0, 0, -1));
}
