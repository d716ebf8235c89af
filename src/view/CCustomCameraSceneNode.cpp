/*
 * Keeps a camera's projection and view matrices inside its frustum and hands them to the driver
 * when the node is rendered. The lens setters rebuild the projection at once, whereas position,
 * target, up vector and affector reach the view matrix only in render, through UpdateMatrices.
 * That step also rebuilds the frustum planes, so after a change the planes and the bounding box
 * stay as they were until the next render.
 */
#include "CCustomCameraSceneNode.h"

using namespace irr;
using core::matrix4;
using core::vector3df;

CCustomCameraSceneNode::CCustomCameraSceneNode(scene::ISceneNode* parent, scene::ISceneManager* manager, s32 id,
                                               const vector3df& position, const vector3df& lookat)
    : ICameraSceneNode(parent, manager, id, position), target_(lookat), fovy_(core::PI / 2.5f) {
    // The engine camera takes its aspect from the current render target size.
    if (video::IVideoDriver* driver = manager ? manager->getVideoDriver() : nullptr) {
        // With no manager, no driver or a zero height the 4:3 default stays. The division is done
        // in floats: 800 by 600 gives 1.333, not 1.
        const core::dimension2du size = driver->getCurrentRenderTargetSize();
        if (size.Height) aspect_ = f32(size.Width) / f32(size.Height);
    }
    RecalculateProjectionMatrix();
    RecalculateViewArea();
}

// Lasts only until the near, far, aspect or field of view setter is called, as each builds a
// perspective matrix over it.
void CCustomCameraSceneNode::setProjectionMatrix(const matrix4& projection, bool isOrthogonal) {
    IsOrthogonal = isOrthogonal;
    frustum_.getTransform(video::ETS_PROJECTION) = projection;
}

const matrix4& CCustomCameraSceneNode::getProjectionMatrix() const {
    return frustum_.getTransform(video::ETS_PROJECTION);
}

const matrix4& CCustomCameraSceneNode::getViewMatrix() const {
    return frustum_.getTransform(video::ETS_VIEW);
}

void CCustomCameraSceneNode::setViewMatrixAffector(const matrix4& affector) {
    affector_ = affector;
}

const matrix4& CCustomCameraSceneNode::getViewMatrixAffector() const {
    return affector_;
}

bool CCustomCameraSceneNode::OnEvent(const SEvent& event) {
    // Input is the view window's business; the camera only passes events to its animators.
    if (!inputReceiverEnabled_) return false;
    for (scene::ISceneNodeAnimator* animator : Animators) {
        if (animator->isEventReceiverEnabled() && animator->OnEvent(event)) return true;
    }
    return false;
}

void CCustomCameraSceneNode::setTarget(const vector3df& pos) {
    target_ = pos;
    if (targetAndRotationBound_) {
        const vector3df toTarget = target_ - getAbsolutePosition();
        // The base version is called because this class's setRotation would replace the target
        // just set by a point one unit away.
        ISceneNode::setRotation(toTarget.getHorizontalAngle());
    }
}

void CCustomCameraSceneNode::setRotation(const vector3df& rotation) {
    // The new target lies one unit ahead: at the origin, rotation (0, 90, 0) gives (1, 0, 0).
    if (targetAndRotationBound_) target_ = getAbsolutePosition() + rotation.rotationToDirection();
    ISceneNode::setRotation(rotation);
}

const vector3df& CCustomCameraSceneNode::getTarget() const {
    return target_;
}

void CCustomCameraSceneNode::setUpVector(const vector3df& pos) {
    upVector_ = pos;
}

const vector3df& CCustomCameraSceneNode::getUpVector() const {
    return upVector_;
}

void CCustomCameraSceneNode::setNearValue(f32 zn) {
    zNear_ = zn;
    RecalculateProjectionMatrix();
}

void CCustomCameraSceneNode::setFarValue(f32 zf) {
    zFar_ = zf;
    RecalculateProjectionMatrix();
}

void CCustomCameraSceneNode::setAspectRatio(f32 aspect) {
    aspect_ = aspect;
    RecalculateProjectionMatrix();
}

void CCustomCameraSceneNode::setFOV(f32 fovy) {
    fovy_ = fovy;
    RecalculateProjectionMatrix();
}

void CCustomCameraSceneNode::RecalculateProjectionMatrix() {
    frustum_.getTransform(video::ETS_PROJECTION).buildProjectionMatrixPerspectiveFovLH(fovy_, aspect_, zNear_, zFar_);
}

void CCustomCameraSceneNode::OnRegisterSceneNode() {
    // Only the active camera may set the driver's matrices; the base call below handles the
    // children in either case.
    if (SceneManager->getActiveCamera() == this) SceneManager->registerNodeForRendering(this, scene::ESNRP_CAMERA);
    ISceneNode::OnRegisterSceneNode();
}

void CCustomCameraSceneNode::render() {
    UpdateMatrices();
    if (video::IVideoDriver* driver = SceneManager->getVideoDriver()) {
        driver->setTransform(video::ETS_PROJECTION, frustum_.getTransform(video::ETS_PROJECTION));
        driver->setTransform(video::ETS_VIEW, frustum_.getTransform(video::ETS_VIEW));
    }
}

void CCustomCameraSceneNode::UpdateMatrices() {
    const vector3df pos = getAbsolutePosition();
    vector3df toTarget = target_ - pos;
    toTarget.normalize();
    // A view straight along the up vector has no roll defined; tilt the up vector a little.
    vector3df up = upVector_;
    up.normalize();
    const f32 dp = toTarget.dotProduct(up);
    // Looking straight down, (0, -1, 0) against up (0, 1, 0) gives dp = -1; abs catches both
    // directions, and up becomes (0.5, 1, 0) while upVector_ keeps its value.
    if (core::equals(core::abs_<f32>(dp), 1.f)) up.X += 0.5f;
    frustum_.getTransform(video::ETS_VIEW).buildCameraLookAtMatrixLH(pos, target_, up);
    // The right-hand matrix acts first, so the affector changes world coordinates before the view
    // transform. It must be in place before the planes are rebuilt.
    frustum_.getTransform(video::ETS_VIEW) *= affector_;
    RecalculateViewArea();
}

void CCustomCameraSceneNode::RecalculateViewArea() {
    frustum_.cameraPosition = getAbsolutePosition();
    matrix4 m(matrix4::EM4CONST_NOTHING);
    m.setbyproduct_nocheck(frustum_.getTransform(video::ETS_PROJECTION), frustum_.getTransform(video::ETS_VIEW));
    frustum_.setFrom(m);
}

const core::aabbox3d<f32>& CCustomCameraSceneNode::getBoundingBox() const {
    return frustum_.getBoundingBox();
}
