#pragma once
// First-person viewing: an eye inside the room turned by the mouse (yaw and pitch) and moved
// along the floor by the arrow keys. Plain state and arithmetic; the view window feeds it the
// mouse offsets from the client centre and the keys, and puts the result into the camera node.
#include <irrlicht.h>

class CWalkCamera {
public:
    enum EArrow { ARROW_UP, ARROW_DOWN, ARROW_LEFT, ARROW_RIGHT };

    // Mouse offset from the client centre: yaw wraps into [0, 360), pitch stops at ±90.
    void MouseLook(int dx, int dy);
    // Arrow keys: up and down move 60 along the floor, left and right turn 3 degrees without wrap.
    void Arrow(EArrow arrow);
    // (0,0,1) turned by pitch about X, then by yaw about Y.
    irr::core::vector3df LookDirection() const;
    // Position = eye, target = eye + look direction.
    void Apply(irr::scene::ICameraSceneNode& camera);

    irr::core::vector3df eye{0, 0, 0};
    double yaw = 0;
    double pitch = 0;
    irr::core::vector3df look{0, 0, 1};  // as last applied

    static constexpr float kStep = 60.0f;
    static constexpr double kTurn = 3.0;
};
