#include "CGlobeCamera.h"

#include <algorithm>
#include <cmath>

using irr::core::matrix4;
using irr::core::quaternion;
using irr::core::vector3df;

namespace {

// Vectors of (almost) zero length stay as they are instead of blowing up.
vector3df Normalised(const vector3df& v) {
    const double sq = double(v.X) * v.X + double(v.Y) * v.Y + double(v.Z) * v.Z;
    // The limit applies to the squared length, so it catches vectors up to about 0.001 long.
    if (std::fabs(sq) <= 1e-6) return v;
    const double inv = 1.0 / std::sqrt(sq);
    return vector3df(float(v.X * inv), float(v.Y * inv), float(v.Z * inv));
}

}  // namespace

// Width and height must not be zero. In an 800 by 600 view the centre gives (0, 1, 0) and pixel
// (200, 300) gives (0.5, 0.866, 0). Corners lie outside the sphere and stay at y = 0 with a length
// above 1, which is why Drag normalises the points.
vector3df CGlobeCamera::ArcballPoint(int px, int py, int width, int height) {
    const float c = 1.0f - 2.0f * float(px) / float(width);
    const float e = 1.0f - 2.0f * float(py) / float(height);
    const float s = 1.0f - c * c - e * e;
    return s > 0 ? vector3df(c, std::sqrt(s), e) : vector3df(c, 0, e);
}

quaternion CGlobeCamera::ShortestArc(const vector3df& u, const vector3df& v) {
    const float t = u.dotProduct(v);
    if (t >= 1.0f) return quaternion(0, 0, 0, 1);
    if (1.0f + t <= 1e-6f) {
        // Opposite points: every axis at right angles is a shortest arc; take one, not 0 / 0.
        vector3df axis = u.crossProduct(vector3df(1, 0, 0));
        // When u lies along X the first cross product vanishes, so Y is used.
        if (axis.getLengthSQ() < 1e-6f) axis = u.crossProduct(vector3df(0, 1, 0));
        axis.normalize();
        return quaternion(axis.X, axis.Y, axis.Z, 0);
    }
    // s is twice the cosine of half the angle, so no trigonometric call is needed. At a right
    // angle t = 0, s = 1.414 and W = 0.707.
    const float s = std::sqrt(2.0f * (1.0f + t));
    const vector3df c = u.crossProduct(v) / s;
    return quaternion(c.X, c.Y, c.Z, s / 2.0f);
}

void CGlobeCamera::ArcAxisAngle(const quaternion& arc, vector3df& axis, float& angle) {
    const vector3df part(arc.X, arc.Y, arc.Z);
    const float n = part.getLength();
    // Without a usable vector part there is no axis, and acos has no value for W outside -1 to 1.
    // Both cases report no turn about an arbitrary axis.
    if (n <= 1e-6f || arc.W < -1.0f || arc.W > 1.0f) {
        angle = 0;
        axis = vector3df(0, 1, 0);
        return;
    }
    angle = 2.0f * std::acos(arc.W);
    axis = part / n;
}

quaternion CGlobeCamera::Hamilton(const quaternion& a, const quaternion& b) {
    const vector3df av(a.X, a.Y, a.Z);
    const vector3df bv(b.X, b.Y, b.Z);
    const vector3df v = bv * a.W + av * b.W + av.crossProduct(bv);
    return quaternion(v.X, v.Y, v.Z, a.W * b.W - av.dotProduct(bv));
}

matrix4 CGlobeCamera::QuaternionMatrix(const quaternion& q) {
    const float x = q.X, y = q.Y, z = q.Z, w = q.W;
    // The matrix starts uninitialised, so all sixteen elements must be set below.
    matrix4 m(matrix4::EM4CONST_NOTHING);
    m[0] = 1 - 2 * y * y - 2 * z * z;
    m[1] = 2 * x * y - 2 * z * w;
    m[2] = 2 * x * z + 2 * y * w;
    m[3] = 0;
    m[4] = 2 * x * y + 2 * z * w;
    m[5] = 1 - 2 * x * x - 2 * z * z;
    m[6] = 2 * y * z - 2 * x * w;
    m[7] = 0;
    m[8] = 2 * x * z - 2 * y * w;
    m[9] = 2 * y * z + 2 * x * w;
    m[10] = 1 - 2 * x * x - 2 * y * y;
    m[11] = 0;
    m[12] = 0;
    m[13] = 0;
    m[14] = 0;
    m[15] = 1;
    return m;
}

namespace {

bool TakeZoomStep(float from, float to, float& distance) {
    if (!(to > 0)) return false;
    if (!(to < CGlobeCamera::kMaxDistance) && !(to < from)) return false;
    distance = to;
    return true;
}

// A rotation by `degrees` about a unit axis, as the quaternion whose matrix (QuaternionMatrix,
// which turns points by the conjugate) turns points that way.
quaternion PointTurn(const vector3df& axis, double degrees) {
    const double half = -degrees * irr::core::DEGTORAD64 / 2;
    const double s = std::sin(half);
    return quaternion(float(axis.X * s), float(axis.Y * s), float(axis.Z * s), float(std::cos(half)));
}

}  // namespace

bool CGlobeCamera::ZoomDistance(float cameraY, int wheelDelta, float& distance) {
    return TakeZoomStep(-cameraY, -cameraY - float(wheelDelta) * 50.0f / 120.0f, distance);
}

bool CGlobeCamera::ProportionalZoomDistance(float cameraY, int wheelDelta, float& distance) {
    const float c = -cameraY;
    return TakeZoomStep(c, c - c * 0.1f * float(wheelDelta) / 120.0f, distance);
}

quaternion CGlobeCamera::UprightRotation(double yawDegrees, double tiltDegrees) {
    // Points are turned about the room's vertical axis first, then tilted about the view's x
    // axis so that the room's up (0,1,0) goes to (0, cos tilt, -sin tilt): towards the top of
    // the view, whose up vector is (0,0,-1). Matrices compose in the reverse order of the
    // points' turns.
    const quaternion yaw = PointTurn(vector3df(0, 1, 0), yawDegrees);
    const quaternion tilt = PointTurn(vector3df(1, 0, 0), -tiltDegrees);
    return Hamilton(yaw, tilt);
}

void CGlobeCamera::UprightAngles(const quaternion& q, double& yawDegrees, double& tiltDegrees) {
    const matrix4 m = QuaternionMatrix(q);
    vector3df up(0, 1, 0);
    m.rotateVect(up);
    double tilt = std::atan2(-double(up.Z), double(up.Y)) * irr::core::RADTODEG64;
    // Upside down (the ceiling's top towards the view) is nearer one limit or the other.
    tiltDegrees = tilt < 0 ? (tilt < -90 ? kMaxTilt : 0) : std::min(tilt, kMaxTilt);
    // Undo the tilt on the turned x axis; what is left is the turn about the vertical.
    vector3df x(1, 0, 0);
    m.rotateVect(x);
    matrix4 untilt;
    untilt.setRotationDegrees(vector3df(float(tilt), 0, 0));
    untilt.rotateVect(x);
    yawDegrees = std::atan2(-double(x.Z), double(x.X)) * irr::core::RADTODEG64;
}

irr::core::vector2df CGlobeCamera::PanOffset(int dx, int dy, float distance, float fov, int height) {
    const double perPixel = 2.0 * distance * std::tan(fov / 2.0) / (height > 0 ? height : 1);
    // The view's right is the world's +x and its up the world's -z: the camera moves against
    // the cursor.
    return irr::core::vector2df(float(-dx * perPixel), float(-dy * perPixel));
}

bool CGlobeCamera::MakeUpright() {
    double yaw = 0, tilt = 0;
    UprightAngles(current_, yaw, tilt);
    const quaternion upright = UprightRotation(yaw, tilt);
    // A rotation that is upright already stays as it is: recomputing it from its angles would
    // move it by a rounding step each time a saved view is opened again.
    if (upright.equals(current_, 1e-6f) && upright.equals(base_, 1e-6f)) {
        base_ = current_;
        return false;
    }
    base_ = current_ = upright;
    return true;
}

void CGlobeCamera::Press(int px, int py, int width, int height) {
    press_ = ArcballPoint(px, py, width, height);
    pressX_ = px;
    pressY_ = py;
    if (upright_) UprightAngles(base_, baseYaw_, baseTilt_);
    rotating_ = true;
}

bool CGlobeCamera::Drag(int px, int py, int width, int height) {
    if (!rotating_) return false;
    if (upright_) {
        const double yaw = baseYaw_ + kYawPerWidth * (px - pressX_) / (width > 0 ? width : 1);
        const double tilt =
            std::clamp(baseTilt_ + kTiltPerHeight * (py - pressY_) / (height > 0 ? height : 1), 0.0, kMaxTilt);
        const quaternion turned = UprightRotation(yaw, tilt);
        if (turned == current_) return false;
        current_ = turned;
        return true;
    }
    const vector3df u = Normalised(ArcballPoint(px, py, width, height));
    const vector3df v = Normalised(press_);
    vector3df axis;
    float angle = 0;
    ArcAxisAngle(ShortestArc(u, v), axis, angle);
    angle *= kAmplification;
    if (!(angle > kThreshold)) return false;
    const float s = std::sin(angle / 2.0f);
    const quaternion turn(axis.X * s, axis.Y * s, axis.Z * s, std::cos(angle / 2.0f));
    current_ = Hamilton(base_, turn);
    return true;
}

void CGlobeCamera::Release() {
    base_ = current_;
    rotating_ = false;
}

void CGlobeCamera::SetCentring(const vector3df& translation) {
    centring_.makeIdentity();
    centring_.setTranslation(translation);
}

// Centring has to come first so that the room turns about the centred point instead of swinging
// around it.
matrix4 CGlobeCamera::GlobeTransform() const {
    // Engine matrices apply the right-hand factor first: a * b transforms by b, then by a.
    return QuaternionMatrix(current_) * centring_;
}
