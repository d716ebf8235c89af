#pragma once
// Globe viewing: the room turns like a globe in front of a fixed camera that looks up at the
// ceiling from below. An arcball drag turns it, the wheel moves the camera nearer or farther.
// Plain state and arithmetic; the view window feeds it client pixels and applies the result.
#include <irrlicht.h>

class CGlobeCamera {
public:
    // Arcball point of a client pixel: x and z from the pixel, y lifts it onto the unit sphere.
    static irr::core::vector3df ArcballPoint(int px, int py, int width, int height);
    // Shortest-arc rotation from u to v (both unit vectors); identity when they coincide.
    static irr::core::quaternion ShortestArc(const irr::core::vector3df& u, const irr::core::vector3df& v);
    static void ArcAxisAngle(const irr::core::quaternion& arc, irr::core::vector3df& axis, float& angle);
    // a ⊗ b, a on the left.
    static irr::core::quaternion Hamilton(const irr::core::quaternion& a, const irr::core::quaternion& b);
    // Rotation matrix in the engine layout (a point is x' = x·m0 + y·m4 + z·m8 + m12).
    static irr::core::matrix4 QuaternionMatrix(const irr::core::quaternion& q);
    // New camera distance after a wheel step, or false when it would leave (0, 12000). A step
    // nearer from beyond 12000 (a large room's fit distance) is taken, so that such a room can
    // be zoomed at all.
    static bool ZoomDistance(float cameraY, int wheelDelta, float& distance);
    // The same with a tenth of the current distance a notch instead of 50.
    static bool ProportionalZoomDistance(float cameraY, int wheelDelta, float& distance);

    // The room kept upright: turned by yaw about its vertical axis, then tilted by tilt about the
    // view's horizontal axis (0: seen straight from below; larger tilts bring the ceiling's up
    // side towards the top of the view, so the floor always lies below the ceiling).
    static irr::core::quaternion UprightRotation(double yawDegrees, double tiltDegrees);
    // Yaw and tilt of a rotation, the tilt within [0, kMaxTilt] (a free rotation is taken to
    // the nearest upright one).
    static void UprightAngles(const irr::core::quaternion& q, double& yawDegrees, double& tiltDegrees);
    // Camera displacement (x, z of the world) that moves what lies at `distance` in front of
    // the camera by (dx, dy) pixels of a view `height` pixels high with vertical field of view
    // `fov` (radians): the room follows the cursor.
    static irr::core::vector2df PanOffset(int dx, int dy, float distance, float fov, int height);

    // Upright drags (turntable) instead of the free arcball; off at construction.
    void SetKeepUpright(bool on) { upright_ = on; }
    bool KeepUpright() const { return upright_; }
    // Puts both rotations onto the nearest upright one; true when that changed them.
    bool MakeUpright();

    // Drag gesture; every move is measured from the press point and the base rotation.
    void Press(int px, int py, int width, int height);
    bool Drag(int px, int py, int width, int height);  // true when the rotation changed
    void Release();
    bool Rotating() const { return rotating_; }

    void SetCentring(const irr::core::vector3df& translation);
    const irr::core::matrix4& Centring() const { return centring_; }
    // The centring translation first, then the current rotation.
    irr::core::matrix4 GlobeTransform() const;

    // Saved orientation: both the base and the current rotation.
    void SetRotation(const irr::core::quaternion& q) { base_ = current_ = q; }
    const irr::core::quaternion& CurrentRotation() const { return current_; }
    const irr::core::quaternion& BaseRotation() const { return base_; }

    static constexpr float kAmplification = 1.2f;
    static constexpr float kThreshold = 0.02f;  // radians, after amplification
    static constexpr float kMaxDistance = 12000.0f;
    static constexpr double kMaxTilt = 80.0;         // degrees: the ceiling never seen edge-on
    static constexpr double kYawPerWidth = 180.0;    // degrees for a drag across the view
    static constexpr double kTiltPerHeight = 90.0;   // degrees for a drag down the view

private:
    irr::core::matrix4 centring_;
    irr::core::quaternion base_{0, 0, 0, 1};
    irr::core::quaternion current_{0, 0, 0, 1};
    irr::core::vector3df press_;
    bool rotating_ = false;
    bool upright_ = false;
    int pressX_ = 0, pressY_ = 0;
    double baseYaw_ = 0, baseTilt_ = 0;
};
