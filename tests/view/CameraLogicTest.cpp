// Camera and mode arithmetic of the 3D view, against the engine's null driver where an engine
// object is involved.
#include <gtest/gtest.h>
#include <cmath>
#include <irrlicht.h>
#include "CCustomCameraSceneNode.h"
#include "CGlobeCamera.h"
#include "CWalkCamera.h"
#include "FitDistance.h"
#include "ViewScene.h"

using namespace irr;
using core::matrix4;
using core::quaternion;
using core::vector3df;

namespace {

void ExpectNear(const vector3df& a, const vector3df& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.X, b.X, eps);
    EXPECT_NEAR(a.Y, b.Y, eps);
    EXPECT_NEAR(a.Z, b.Z, eps);
}

class NullDevice : public ::testing::Test {
protected:
    void SetUp() override {
        SIrrlichtCreationParameters p;
        p.DriverType = video::EDT_NULL;
        p.LoggingLevel = ELL_NONE;
        device = createDeviceEx(p);
        ASSERT_NE(device, nullptr);
        scene = device->getSceneManager();
    }
    void TearDown() override { device->drop(); }
    IrrlichtDevice* device = nullptr;
    scene::ISceneManager* scene = nullptr;
};

}  // namespace

TEST(GlobeCamera, ArcballPoints) {
    struct Case {
        int px, py;
        vector3df expected;
    } cases[] = {
        {500, 250, {0, 1, 0}},                       // centre: top of the sphere
        {250, 250, {0.5f, std::sqrt(0.75f), 0}},     // halfway to the left edge
        {500, 125, {0, std::sqrt(0.75f), 0.5f}},     // halfway to the top edge
        {0, 0, {1, 0, 1}},                           // corner: off the sphere, y = 0
        {1000, 250, {-1, 0, 0}},                     // right edge: s = 0 exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        ExpectNear(CGlobeCamera::ArcballPoint(c.px, c.py, 1000, 500), c.expected);
    }
}

TEST(GlobeCamera, ShortestArc) {
    const quaternion same = CGlobeCamera::ShortestArc(vector3df(0, 1, 0), vector3df(0, 1, 0));
    EXPECT_EQ(same.X, 0);
    EXPECT_EQ(same.Y, 0);
    EXPECT_EQ(same.Z, 0);
    EXPECT_EQ(same.W, 1);

    // A quarter turn from x to y: axis z, half angle 45 degrees.
    const quaternion quarter = CGlobeCamera::ShortestArc(vector3df(1, 0, 0), vector3df(0, 1, 0));
    const float h = std::sqrt(0.5f);
    EXPECT_NEAR(quarter.X, 0, 1e-6);
    EXPECT_NEAR(quarter.Y, 0, 1e-6);
    EXPECT_NEAR(quarter.Z, h, 1e-6);
    EXPECT_NEAR(quarter.W, h, 1e-6);
    vector3df axis;
    float angle = 0;
    CGlobeCamera::ArcAxisAngle(quarter, axis, angle);
    EXPECT_NEAR(angle, core::PI / 2, 1e-5);
    ExpectNear(axis, vector3df(0, 0, 1));

    // Opposite points have no defined arc; the result must still be a rotation, not NaN.
    const quaternion half = CGlobeCamera::ShortestArc(vector3df(1, 0, 0), vector3df(-1, 0, 0));
    EXPECT_TRUE(std::isfinite(half.X) && std::isfinite(half.Y) && std::isfinite(half.Z) && std::isfinite(half.W));
    EXPECT_NEAR(half.X * half.X + half.Y * half.Y + half.Z * half.Z + half.W * half.W, 1, 1e-5);
}

TEST(GlobeCamera, ArcAxisAngleOfDegenerateArcs) {
    vector3df axis;
    float angle = 1;
    CGlobeCamera::ArcAxisAngle(quaternion(0, 0, 0, 1), axis, angle);
    EXPECT_EQ(angle, 0);
    ExpectNear(axis, vector3df(0, 1, 0));
    CGlobeCamera::ArcAxisAngle(quaternion(0.5f, 0, 0, 1.5f), axis, angle);  // w outside [-1, 1]
    EXPECT_EQ(angle, 0);
}

TEST(GlobeCamera, HamiltonProductKeepsBaseOnTheLeft) {
    const quaternion i(1, 0, 0, 0), j(0, 1, 0, 0);
    const quaternion ij = CGlobeCamera::Hamilton(i, j);  // i j = k
    const quaternion ji = CGlobeCamera::Hamilton(j, i);  // j i = -k
    EXPECT_FLOAT_EQ(ij.Z, 1);
    EXPECT_FLOAT_EQ(ji.Z, -1);
    EXPECT_FLOAT_EQ(ij.W, 0);
}

TEST(GlobeCamera, QuaternionMatrixLayout) {
    quaternion q(0.1f, 0.2f, 0.3f, 0.9f);
    q.normalize();
    const matrix4 m = CGlobeCamera::QuaternionMatrix(q);
    // The engine's own conversion stores the same rotation with rows and columns exchanged.
    matrix4 engine;
    q.getMatrix(engine, vector3df(0, 0, 0));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(m[r * 4 + c], engine[c * 4 + r], 1e-6) << r << "," << c;
    for (int k : {3, 7, 11, 12, 13, 14}) EXPECT_EQ(m[k], 0) << k;
    EXPECT_EQ(m[15], 1);
    // A quarter turn about z: m1 = 2xy - 2zw = -1, so (1,0,0) goes to (0,-1,0).
    const float h = std::sqrt(0.5f);
    const matrix4 quarter = CGlobeCamera::QuaternionMatrix(quaternion(0, 0, h, h));
    EXPECT_NEAR(quarter[1], -1, 1e-6);
    EXPECT_NEAR(quarter[4], 1, 1e-6);
    vector3df p(1, 0, 0);
    quarter.transformVect(p);
    ExpectNear(p, vector3df(0, -1, 0));
}

TEST(GlobeCamera, ThresholdJustBelowAndAbove) {
    // Press at the centre of a 10000-pixel view; a cursor dx pixels to the side turns by
    // asin(2 dx / 10000), amplified by 1.2: 83 pixels give 0.01992, 84 give 0.02016.
    struct Case {
        int dx;
        bool turns;
    } cases[] = {{0, false}, {83, false}, {84, true}, {-84, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        CGlobeCamera globe;
        globe.Press(5000, 5000, 10000, 10000);
        EXPECT_EQ(globe.Drag(5000 + c.dx, 5000, 10000, 10000), c.turns);
        const quaternion& q = globe.CurrentRotation();
        if (c.turns) {
            EXPECT_LT(q.W, 1.0f);
            // The turn is about the z axis, by the amplified angle.
            EXPECT_NEAR(2 * std::acos(q.W), 1.2 * std::asin(2.0 * std::abs(c.dx) / 10000), 1e-4);
        } else {
            EXPECT_EQ(q.W, 1);
        }
    }
}

TEST(GlobeCamera, MovesAreMeasuredFromThePressAndTheBase) {
    CGlobeCamera globe;
    globe.Press(400, 300, 800, 600);
    ASSERT_TRUE(globe.Drag(600, 300, 800, 600));
    const quaternion first = globe.CurrentRotation();
    ASSERT_TRUE(globe.Drag(500, 300, 800, 600));
    ASSERT_TRUE(globe.Drag(600, 300, 800, 600));
    EXPECT_NEAR(globe.CurrentRotation().W, first.W, 1e-6);
    EXPECT_NEAR(globe.CurrentRotation().Z, first.Z, 1e-6);
    // Back at the press point: the arc is the identity and the rotation stays where it was.
    EXPECT_FALSE(globe.Drag(400, 300, 800, 600));
    globe.Release();
    EXPECT_FALSE(globe.Rotating());
    EXPECT_NEAR(globe.BaseRotation().W, first.W, 1e-6);
    // The next gesture builds on the released rotation.
    globe.Press(400, 300, 800, 600);
    ASSERT_TRUE(globe.Drag(600, 300, 800, 600));
    const quaternion twice = CGlobeCamera::Hamilton(first, first);
    EXPECT_NEAR(globe.CurrentRotation().W, twice.W, 1e-5);
    EXPECT_NEAR(globe.CurrentRotation().Z, twice.Z, 1e-5);
}

TEST(GlobeCamera, TransformTranslatesThenRotates) {
    CGlobeCamera globe;
    globe.SetCentring(vector3df(-2000, -2400, -1500));
    const float h = std::sqrt(0.5f);
    globe.SetRotation(quaternion(0, h, 0, h));
    vector3df ceilingCentre(2000, 2400, 1500);
    globe.GlobeTransform().transformVect(ceilingCentre);
    ExpectNear(ceilingCentre, vector3df(0, 0, 0), 1e-3f);
    vector3df corner(3000, 2400, 1500);  // 1000 along x from the centre
    globe.GlobeTransform().transformVect(corner);
    vector3df expected(1000, 0, 0);
    CGlobeCamera::QuaternionMatrix(globe.CurrentRotation()).transformVect(expected);
    ExpectNear(corner, expected, 1e-3f);
}

TEST(GlobeCamera, ZoomLimits) {
    struct Case {
        float y;
        int delta;
        bool moves;
        float distance;
    } cases[] = {
        {-1000, 120, true, 950},     // wheel forward: 50 nearer
        {-1000, -120, true, 1050},   // wheel back: 50 farther
        {-1000, 240, true, 900},     // two notches at once
        {-50, 120, false, 0},        // would reach the ceiling plane
        {-30, 120, false, 0},        // beyond it
        {-51, 120, true, 1},
        {-11950, -120, false, 0},    // would reach 12000
        {-11949, -120, true, 11999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " " << c.delta);
        float distance = -1;
        EXPECT_EQ(CGlobeCamera::ZoomDistance(c.y, c.delta, distance), c.moves);
        if (c.moves) {
            EXPECT_FLOAT_EQ(distance, c.distance);
        }
    }
}

TEST(WalkCamera, YawWrapsUnderTheMouseButNotUnderTheArrows) {
    struct Case {
        double yaw;
        int dx;
        double expected;
    } mouse[] = {{359, 20, 1}, {0, -10, 359}, {350, 100, 0}, {10, -100, 0}, {180, 5, 180.5}};
    for (const Case& c : mouse) {
        CWalkCamera walk;
        walk.yaw = c.yaw;
        walk.MouseLook(c.dx, 0);
        EXPECT_NEAR(walk.yaw, c.expected, 1e-9) << c.yaw << " " << c.dx;
        EXPECT_GE(walk.yaw, 0);
        EXPECT_LT(walk.yaw, 360);
    }
    CWalkCamera walk;
    walk.Arrow(CWalkCamera::ARROW_LEFT);
    EXPECT_EQ(walk.yaw, -3);
    walk.yaw = 358;
    walk.Arrow(CWalkCamera::ARROW_RIGHT);
    EXPECT_EQ(walk.yaw, 361);
}

TEST(WalkCamera, PitchStopsAtNinety) {
    struct Case {
        double pitch;
        int dy;
        double expected;
    } cases[] = {{80, 300, 90}, {89, 15, 90}, {-80, -300, -90}, {0, 15, 1}, {90, 1000, 90}};
    for (const Case& c : cases) {
        CWalkCamera walk;
        walk.pitch = c.pitch;
        walk.MouseLook(0, c.dy);
        EXPECT_EQ(walk.pitch, c.expected) << c.pitch << " " << c.dy;
    }
}

TEST(WalkCamera, LookDirection) {
    CWalkCamera walk;
    ExpectNear(walk.LookDirection(), vector3df(0, 0, 1));
    walk.yaw = 90;
    ExpectNear(walk.LookDirection(), vector3df(1, 0, 0));
    walk.yaw = 0;
    walk.pitch = 90;  // mouse moved down: the eye looks at the floor
    ExpectNear(walk.LookDirection(), vector3df(0, -1, 0));
}

TEST(WalkCamera, ForwardAtPitchNinetyStaysHorizontal) {
    CWalkCamera walk;
    walk.eye = vector3df(1000, 1350, 2000);
    walk.pitch = 90;
    walk.yaw = 90;
    walk.Arrow(CWalkCamera::ARROW_UP);
    ExpectNear(walk.eye, vector3df(1060, 1350, 2000));
    walk.yaw = 180;
    walk.Arrow(CWalkCamera::ARROW_DOWN);
    ExpectNear(walk.eye, vector3df(1060, 1350, 2060));
}

TEST(FitDistance, WideAndNarrowWindows) {
    const RRect ceiling{0, 0, 4000, 3000};  // 4000 wide, 3000 deep
    const double k = 0.5 * std::tan(0.9424777767948965);  // 0.3π as the view has always used it
    EXPECT_NEAR(FitDistance(ceiling, 1000, 500), (3000 + 600) * k, 1e-6);       // wide: the depth
    EXPECT_NEAR(FitDistance(ceiling, 500, 1000), (8000 + 600) * k, 1e-6);       // narrow: 4000 * 1000 / 500
    EXPECT_NEAR(FitDistance(ceiling, 400, 300), (3000 + 600) * k, 1e-6);        // the same aspect: the depth
    EXPECT_NEAR(FitDistance(RRect{-500, 200, 3500, 3200}, 800, 600), (3000 + 600) * k, 1e-6);
    // The margin of 600 fills the 72-degree view: half the visible height at d is d * tan(36°)
    // (the angle constant is 0.3π to single precision).
    EXPECT_NEAR(FitDistance(ceiling, 1000, 500) * std::tan(36 * M_PI / 180), (3000 + 600) / 2.0, 1e-3);
}

TEST_F(NullDevice, WalkCameraMatchesTheEngineCamera) {
    scene::ICameraSceneNode* engine = scene->addCameraSceneNode(nullptr, vector3df(100, 1350, 200),
                                                                vector3df(300, 1000, 900));
    auto* walk = new CCustomCameraSceneNode(scene->getRootSceneNode(), scene, -1, vector3df(100, 1350, 200),
                                            vector3df(300, 1000, 900));
    for (scene::ICameraSceneNode* camera : {engine, static_cast<scene::ICameraSceneNode*>(walk)}) {
        camera->setFOV(1.1f);
        camera->setAspectRatio(1.6f);
        camera->setFarValue(100000);
        camera->updateAbsolutePosition();
        camera->render();
    }
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(walk->getViewMatrix()[i], engine->getViewMatrix()[i], 1e-3) << i;
        EXPECT_NEAR(walk->getProjectionMatrix()[i], engine->getProjectionMatrix()[i], 1e-5) << i;
    }
    EXPECT_EQ(walk->getType(), scene::ESNT_CAMERA);
    walk->remove();
    walk->drop();
}

TEST_F(NullDevice, WalkCameraLookingStraightDownHasAFiniteView) {
    auto* node = new CCustomCameraSceneNode(scene->getRootSceneNode(), scene, -1);
    CWalkCamera walk;
    walk.eye = vector3df(2000, 1350, 1500);
    walk.pitch = 90;
    walk.Apply(*node);
    scene->setActiveCamera(node);
    node->render();
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(node->getViewMatrix()[i])) << i;
    ExpectNear(node->getTarget(), vector3df(2000, 1349, 1500));
    scene->setActiveCamera(nullptr);
    node->remove();
    node->drop();
}

TEST_F(NullDevice, RoomTransformOnAnEngineNode) {
    CGlobeCamera globe;
    globe.SetCentring(vector3df(-2000, -2400, -1500));
    quaternion q(0.2f, -0.4f, 0.1f, 0.8f);
    q.normalize();
    globe.SetRotation(q);
    scene::ISceneNode* node = scene->addEmptySceneNode();
    SetRoomTransform(*node, globe.GlobeTransform());
    const matrix4 got = node->getRelativeTransformation();
    const matrix4 want = globe.GlobeTransform();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 2e-2) << i;
}

namespace {

// The room's up direction and the camera's place in room coordinates under a globe rotation
// (the camera at (0, -distance, 0) looking up at the ceiling's centre, which is the origin).
vector3df RoomUp(const quaternion& q) {
    vector3df up(0, 1, 0);
    CGlobeCamera::QuaternionMatrix(q).rotateVect(up);
    return up;
}

vector3df CameraInRoom(const quaternion& q, float distance) {
    matrix4 inverse;
    CGlobeCamera::QuaternionMatrix(q).getInverse(inverse);
    vector3df camera(0, -distance, 0);
    inverse.rotateVect(camera);
    return camera;
}

}  // namespace

TEST(GlobeCamera, UprightAnglesRoundTrip) {
    const double cases[][2] = {{0, 0}, {30, 0}, {0, 45}, {-120, 80}, {170, 10}, {90, 70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << " " << c[1]);
        const quaternion q = CGlobeCamera::UprightRotation(c[0], c[1]);
        double yaw = 0, tilt = 0;
        CGlobeCamera::UprightAngles(q, yaw, tilt);
        EXPECT_NEAR(yaw, c[0], 1e-3);
        EXPECT_NEAR(tilt, c[1], 1e-3);
        // The tilt turns the room's up towards the view's up (0,0,-1) and nowhere else.
        const double t = c[1] * core::DEGTORAD64;
        ExpectNear(RoomUp(q), vector3df(0, float(std::cos(t)), float(-std::sin(t))));
    }
    const quaternion start = CGlobeCamera::UprightRotation(0, 0);
    EXPECT_EQ(start, quaternion(0, 0, 0, 1));
}

TEST(GlobeCamera, UprightDragsTurnAndTiltWithinLimits) {
    // Presses at the centre of an 800 x 600 view; a drag across the whole width turns the room
    // by 180 degrees, one down the whole height tilts it by 90, up to 80.
    struct Case {
        int px, py;
        double yaw, tilt;
    } cases[] = {
        {600, 300, 45, 0},    // right: a turn about the room's vertical axis only
        {200, 300, -45, 0},
        {400, 500, 0, 30},    // down: the ceiling tilts towards the view's top
        {400, 100, 0, 0},     // up from straight below: no further
        {400, 900, 0, 80},    // the ceiling is never seen edge-on
        {800, 600, 90, 45},
    };
    const float distance = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        CGlobeCamera globe;
        globe.SetKeepUpright(true);
        globe.Press(400, 300, 800, 600);
        globe.Drag(c.px, c.py, 800, 600);
        globe.Release();
        double yaw = 0, tilt = 0;
        CGlobeCamera::UprightAngles(globe.BaseRotation(), yaw, tilt);
        EXPECT_NEAR(yaw, c.yaw, 1e-3);
        EXPECT_NEAR(tilt, c.tilt, 1e-3);
        // The horizon stays level and the floor below the ceiling: the room's up never leans
        // sideways nor towards the bottom of the view.
        const vector3df up = RoomUp(globe.BaseRotation());
        EXPECT_NEAR(up.X, 0, 1e-5);
        EXPECT_LE(up.Z, 1e-5);
        // The camera stays between straight below the ceiling's centre and the ceiling's plane.
        const vector3df camera = CameraInRoom(globe.BaseRotation(), distance);
        EXPECT_GE(camera.Y, -distance - 1e-2);
        EXPECT_LT(camera.Y, -distance * std::cos(80 * core::DEGTORAD) + 1e-2);
    }
}

TEST(GlobeCamera, UprightDragsGoOnFromWhereTheLastEnded) {
    CGlobeCamera globe;
    globe.SetKeepUpright(true);
    const double tilts[] = {30, 60, 80, 80};
    for (double expected : tilts) {
        globe.Press(400, 300, 800, 600);
        EXPECT_FALSE(globe.Drag(400, 300, 800, 600));  // no move, no change
        EXPECT_TRUE(globe.Drag(400, 500, 800, 600) || expected == 80);
        globe.Release();
        double yaw = 0, tilt = 0;
        CGlobeCamera::UprightAngles(globe.BaseRotation(), yaw, tilt);
        EXPECT_NEAR(tilt, expected, 1e-3);
    }
}

TEST(GlobeCamera, FreeArcballWithoutTheUprightSetting) {
    // The same diagonal drag leans the horizon in the free arcball and never upright.
    for (bool upright : {false, true}) {
        CGlobeCamera globe;
        globe.SetKeepUpright(upright);
        globe.Press(400, 300, 800, 600);
        ASSERT_TRUE(globe.Drag(600, 450, 800, 600));
        const vector3df up = RoomUp(globe.CurrentRotation());
        if (upright)
            EXPECT_NEAR(up.X, 0, 1e-5);
        else
            EXPECT_GT(std::fabs(up.X), 0.05f);
    }
}

TEST(GlobeCamera, MakeUprightBringsAFreeRotationUpright) {
    struct Case {
        vector3df axis;
        float degrees;
        double tilt;  // after
    } cases[] = {
        {{1, 0, 0}, 40, 40},    // an upright tilt stays
        {{0, 0, 1}, 30, 0},     // a leaning horizon is set level
        {{1, 0, 0}, 170, 80},   // upside down, nearer the top: the highest tilt
        {{1, 0, 0}, -40, 0},    // past straight below: straight below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        CGlobeCamera globe;
        quaternion q;
        q.fromAngleAxis(c.degrees * core::DEGTORAD, c.axis);
        globe.SetRotation(q);
        globe.MakeUpright();
        double yaw = 0, tilt = 0;
        CGlobeCamera::UprightAngles(globe.CurrentRotation(), yaw, tilt);
        EXPECT_NEAR(tilt, c.tilt, 1e-2);
        const vector3df up = RoomUp(globe.CurrentRotation());
        EXPECT_NEAR(up.X, 0, 1e-5);
        EXPECT_LE(up.Z, 1e-5);
        EXPECT_EQ(globe.BaseRotation(), globe.CurrentRotation());
    }
}

TEST(GlobeCamera, ProportionalZoomByNotches) {
    struct Case {
        float y;
        int delta;
        bool moves;
        float distance;
    } cases[] = {
        {-5000, 120, true, 4500},      // a tenth nearer
        {-5000, -120, true, 5500},     // a tenth farther
        {-5000, 240, true, 4000},      // two notches at once
        {-500, 120, true, 450},        // near the ceiling the steps shrink, never reach it
        {-5000, 1200, false, 0},       // ten notches at once would reach the ceiling plane
        {-11000, -120, false, 0},      // would pass 12000
        {-10800, -120, true, 11880},
        {-14000, 120, true, 12600},    // a large room's fit distance: nearer is taken
        {-14000, -120, false, 0},      // farther is not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " " << c.delta);
        float distance = -1;
        EXPECT_EQ(CGlobeCamera::ProportionalZoomDistance(c.y, c.delta, distance), c.moves);
        if (c.moves) {
            EXPECT_NEAR(distance, c.distance, 1e-2);
        }
    }
    // The fixed steps of 50 also let a camera beyond the range come nearer.
    float distance = -1;
    EXPECT_TRUE(CGlobeCamera::ZoomDistance(-14000, 120, distance));
    EXPECT_FLOAT_EQ(distance, 13950);
    EXPECT_FALSE(CGlobeCamera::ZoomDistance(-14000, -120, distance));
}

TEST_F(NullDevice, PanMovesTheCeilingWithTheCursor) {
    // The orbit camera as the view makes it, in a view of the null driver's 800 x 600.
    scene::ICameraSceneNode* camera =
        scene->addCameraSceneNode(nullptr, vector3df(0, -3000, 0), vector3df(0, 0, 0), -1, false);
    camera->setUpVector(vector3df(0, 0, -1));
    camera->setAspectRatio(800.0f / 600.0f);
    camera->setFarValue(100000);
    scene::ISceneCollisionManager* collision = scene->getSceneCollisionManager();
    const vector3df onCeiling(500, 0, -300);
    struct Case {
        int dx, dy;
    } cases[] = {{40, 0}, {0, -25}, {-120, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        camera->setPosition(vector3df(0, -3000, 0));
        camera->setTarget(vector3df(0, 0, 0));
        camera->updateAbsolutePosition();
        camera->render();
        const core::position2di before = collision->getScreenCoordinatesFrom3DPosition(onCeiling, camera);
        const core::vector2df offset = CGlobeCamera::PanOffset(c.dx, c.dy, 3000, camera->getFOV(), 600);
        camera->setPosition(vector3df(offset.X, -3000, offset.Y));
        camera->setTarget(vector3df(offset.X, 0, offset.Y));
        camera->updateAbsolutePosition();
        camera->render();
        const core::position2di after = collision->getScreenCoordinatesFrom3DPosition(onCeiling, camera);
        EXPECT_NEAR(after.X - before.X, c.dx, 1);
        EXPECT_NEAR(after.Y - before.Y, c.dy, 1);
    }
}

TEST_F(NullDevice, FrontAndSideViewsFitTheRoom) {
    const RRect ceiling{0, 0, 4200, 3000};
    const double height = 2400;
    CGlobeCamera globe;
    globe.SetCentring(vector3df(-2100, -2400, -1500));
    scene::ICameraSceneNode* camera =
        scene->addCameraSceneNode(nullptr, vector3df(0, -3000, 0), vector3df(0, 0, 0), -1, false);
    camera->setUpVector(vector3df(0, 0, -1));
    camera->setFarValue(100000);
    scene::ISceneCollisionManager* collision = scene->getSceneCollisionManager();
    struct Case {
        double yaw, tilt;
        float aspect;
    } cases[] = {{0, 70, 800.0f / 600.0f}, {90, 70, 800.0f / 600.0f}, {0, 0, 800.0f / 600.0f}, {30, 45, 800.0f / 600.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.yaw << " " << c.tilt);
        globe.SetRotation(CGlobeCamera::UprightRotation(c.yaw, c.tilt));
        const matrix4 transform = globe.GlobeTransform();
        camera->setAspectRatio(c.aspect);
        core::vector2df across;
        const double d = FitRoomDistance(transform, ceiling, height, camera->getFOV(), c.aspect, across);
        camera->setPosition(vector3df(across.X, float(-d), across.Y));
        camera->setTarget(vector3df(across.X, 0, across.Y));
        camera->updateAbsolutePosition();
        camera->render();
        // Every corner of the room is seen, and the nearest comes close to an edge: fitted.
        int nearestEdge = 10000;
        for (double x : {ceiling.left, ceiling.right})
            for (double y : {0.0, height})
                for (double z : {ceiling.top, ceiling.bottom}) {
                    vector3df p{float(x), float(y), float(z)};
                    transform.transformVect(p);
                    const core::position2di s = collision->getScreenCoordinatesFrom3DPosition(p, camera);
                    EXPECT_GT(s.X, 0);
                    EXPECT_LT(s.X, 800);
                    EXPECT_GT(s.Y, 0);
                    EXPECT_LT(s.Y, 600);
                    nearestEdge = std::min({nearestEdge, s.X, 800 - s.X, s.Y, 600 - s.Y});
                }
        EXPECT_LT(nearestEdge, 120);
    }
}
