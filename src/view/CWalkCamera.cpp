/*
 * Keeps an eye point, a yaw and a pitch that mouse and arrow input change, and derives the view
 * direction from them. The camera node follows only when Apply runs.
 */
#include "CWalkCamera.h"

using irr::core::matrix4;
using irr::core::vector3df;

namespace {

vector3df Turned(vector3df v, double pitch, double yaw) {
    // Pitch comes first, while the vector still lies in the YZ plane; after a yaw, turning about X
    // would no longer be a pure tilt.
    matrix4 aboutX;
    aboutX.setRotationDegrees(vector3df(float(pitch), 0, 0));
    aboutX.rotateVect(v);
    matrix4 aboutY;
    aboutY.setRotationDegrees(vector3df(0, float(yaw), 0));
    aboutY.rotateVect(v);
    return v;
}

}  // namespace

void CWalkCamera::MouseLook(int dx, int dy) {
    // Ten pixels make one degree: at yaw 358 a dx of 50 gives 363, wrapped to 3.
    yaw += dx / 10.0;
    if (yaw < 0) yaw += 360;
    if (yaw >= 360) yaw -= 360;
    pitch += dy / 15.0;
    if (pitch < -90) pitch = -90;
    if (pitch > 90) pitch = 90;
}

void CWalkCamera::Arrow(EArrow arrow) {
    switch (arrow) {
    case ARROW_UP:
    case ARROW_DOWN: {
        // Pitch is left out so that the eye keeps its height.
        const vector3df forward = Turned(vector3df(0, 0, 1), 0, yaw);
        eye += forward * (arrow == ARROW_UP ? kStep : -kStep);
        break;
    }
    case ARROW_LEFT:
        yaw -= kTurn;
        break;
    case ARROW_RIGHT:
        yaw += kTurn;
        break;
    }
}

vector3df CWalkCamera::LookDirection() const {
    return Turned(vector3df(0, 0, 1), pitch, yaw);
}

void CWalkCamera::Apply(irr::scene::ICameraSceneNode& camera) {
    look = LookDirection();
    camera.setPosition(eye);
    camera.setTarget(eye + look);
    camera.updateAbsolutePosition();
}
