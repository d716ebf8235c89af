/*
 * Holds a camera as plain lens and direction values plus a frustum that stores the matrices made
 * from them. The near, far, aspect and field of view setters refresh the projection themselves,
 * while the view side waits for render, so getViewMatrix and getViewFrustum can lag behind
 * setTarget or setUpVector. The lens getters return the stored values and do not reflect a matrix
 * given to setProjectionMatrix.
 */
#pragma once
// The walk camera of first-person viewing: a camera node that behaves as the engine's own
// (projection, view matrix, frustum, target and up vector). The engine's camera class is not in
// its public headers, so this node builds the same behaviour on ICameraSceneNode.
#include <irrlicht.h>

class CCustomCameraSceneNode : public irr::scene::ICameraSceneNode {
public:
    CCustomCameraSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager, irr::s32 id,
                           const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0),
                           const irr::core::vector3df& lookat = irr::core::vector3df(0, 0, 100));

    void setProjectionMatrix(const irr::core::matrix4& projection, bool isOrthogonal = false) override;
    const irr::core::matrix4& getProjectionMatrix() const override;
    const irr::core::matrix4& getViewMatrix() const override;
    void setViewMatrixAffector(const irr::core::matrix4& affector) override;
    const irr::core::matrix4& getViewMatrixAffector() const override;
    bool OnEvent(const irr::SEvent& event) override;
    void setTarget(const irr::core::vector3df& pos) override;
    void setRotation(const irr::core::vector3df& rotation) override;
    const irr::core::vector3df& getTarget() const override;
    void setUpVector(const irr::core::vector3df& pos) override;
    const irr::core::vector3df& getUpVector() const override;
    irr::f32 getNearValue() const override { return zNear_; }
    irr::f32 getFarValue() const override { return zFar_; }
    irr::f32 getAspectRatio() const override { return aspect_; }
    irr::f32 getFOV() const override { return fovy_; }
    void setNearValue(irr::f32 zn) override;
    void setFarValue(irr::f32 zf) override;
    void setAspectRatio(irr::f32 aspect) override;
    void setFOV(irr::f32 fovy) override;
    const irr::scene::SViewFrustum* getViewFrustum() const override { return &frustum_; }
    void setInputReceiverEnabled(bool enabled) override { inputReceiverEnabled_ = enabled; }
    bool isInputReceiverEnabled() const override { return inputReceiverEnabled_; }
    // Binding alone moves nothing; from then on setTarget also turns the node and setRotation also
    // moves the target. Unbound, the node's own rotation has no effect on the view matrix, which
    // is built from position, target and up vector.
    void bindTargetAndRotation(bool bound) override { targetAndRotationBound_ = bound; }
    bool getTargetAndRotationBinding() const override { return targetAndRotationBound_; }

    void OnRegisterSceneNode() override;
    void render() override;
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override;
    irr::scene::ESCENE_NODE_TYPE getType() const override { return irr::scene::ESNT_CAMERA; }

private:
    void RecalculateProjectionMatrix();
    void RecalculateViewArea();
    void UpdateMatrices();

    irr::core::vector3df target_;
    irr::core::vector3df upVector_{0, 1, 0};
    // Vertical angle in radians; the constructor's PI / 2.5 is 72 degrees.
    irr::f32 fovy_;
    irr::f32 aspect_ = 4.0f / 3.0f;
    irr::f32 zNear_ = 1.0f;
    irr::f32 zFar_ = 3000.0f;
    // The only store of the projection and view matrices, which their getters return by reference.
    irr::scene::SViewFrustum frustum_;
    // Identity until set, which leaves the view matrix unchanged.
    irr::core::matrix4 affector_;
    bool inputReceiverEnabled_ = true;
    bool targetAndRotationBound_ = false;
};
