/*
 * Runs the 3D view of one design on the shared engine device. Start acquires the device, makes an
 * offscreen frame and two cameras, builds the scene and restores the saved view; Render draws it
 * and Stop takes it down. The walk camera moves through a room left at the identity transform,
 * while the orbit camera looks up from below at a room turned by globe_. Switching views therefore
 * means changing the active camera and the room's transform together. Dragging, zooming, panning
 * and the presets change the orbit view, and the walk methods change walk_ and then copy it to its
 * camera.
 */
#include "CViewEngine.h"

#include <algorithm>
#include <cmath>

#include "CCatalog.h"
#include "CCustomCameraSceneNode.h"
#include "CWalkCollision.h"
#include "CEngineDevice.h"
#include "COffscreenFrame.h"
#include "CSolidDesign.h"
#include "CurrentDisplayPrefs.h"
#include "FitDistance.h"
#include "SDisplayPrefs.h"
#include "SViewState.h"
#include "ViewScene.h"

using namespace irr;
using core::matrix4;
using core::vector3df;

namespace {

constexpr float kWalkFar = 100000.0f;
// The engine camera's default 10000 would clip the room before the wheel reaches its limit of
// 12000 (and large rooms even at their fit distance).
constexpr float kOrbitFar = 100000.0f;
// Holds only until Start reaches ApplyDisplayPrefs, which replaces the eye height with the one
// from the preferences.
constexpr float kDefaultEyeHeight = 1350.0f;
constexpr double kPresetTilt = 70.0;   // degrees: the front and side views, the ceiling in sight
constexpr double kPanMargin = 300.0;   // how far the ceiling's centre may be panned past the room

// Turns a percentage into an alpha of 0 to 255, dropping the fraction: 50 percent gives 127. With
// the semitransparent back switched off the alpha is 0.
int CeilingBackAlpha(const SDisplayPrefs& prefs) {
    return prefs.roofBackSemitransparent ? RoofBackAlphaPercent(prefs) * 255 / 100 : 0;
}

}  // namespace

CViewEngine::CViewEngine(CSolidDesign& design) : design_(design) {}

CViewEngine::~CViewEngine() {
    Stop();
}

// A missing or empty ceiling gives a rectangle of zeros, so callers can compute a centre and a
// size without a check of their own.
RRect CViewEngine::CeilingBounds() const {
    const CRoofDesign* top = design_.TopDesign();
    if (!top || top->outlineBounds.IsEmpty()) return RRect{0, 0, 0, 0};
    return top->outlineBounds;
}

double CViewEngine::RoomHeight() const {
    return design_.RoomHeight();
}

// A zero side counts as 1, which avoids a division by zero. Either camera may be absent.
void CViewEngine::SetAspect(unsigned width, unsigned height) {
    const float aspect = float(width ? width : 1) / float(height ? height : 1);
    if (orbitCamera_) orbitCamera_->setAspectRatio(aspect);
    if (walkCamera_) walkCamera_->setAspectRatio(aspect);
}

// The order of the steps matters: preferences before the scene build, nodes before the preferences
// are applied to them, and the camera choice last. Only work mode 1 picks a camera here, by
// lastViewMode: 2 gives the orbit view, other values the walk view.
bool CViewEngine::Start(int workMode, int lastViewMode, bool showWholeRoom, unsigned width, unsigned height) {
    // A restart takes the old scene down but keeps textures and meshes, so they need not be loaded
    // again.
    if (device_) Stop(true);
    device_ = CEngineDevice::Instance().Acquire();
    if (!device_) return false;
    cachesHeld_ = true;
    scene_ = device_->getSceneManager();
    driver_ = device_->getVideoDriver();
    frame_ = std::make_unique<COffscreenFrame>(*driver_, width, height);

    const RRect bounds = CeilingBounds();
    const double distance = FitDistance(bounds, int(width), int(height));

    // Created with new, so this class holds a reference of its own besides the scene's; Stop must
    // both remove and drop it.
    walkCamera_ = new CCustomCameraSceneNode(scene_->getRootSceneNode(), scene_, -1);
    walkCamera_->setFarValue(kWalkFar);
    // Plan x is the scene's x and plan y its z, with height on Y.
    walk_.eye = vector3df(float((bounds.left + bounds.right) / 2), kDefaultEyeHeight,
                          float((bounds.top + bounds.bottom) / 2));

    // The room's ceiling centre is brought to the origin, and this camera sits below it at
    // negative Y, looking straight up. The scene manager owns this node, so it must not be dropped
    // here.
    orbitCamera_ = scene_->addCameraSceneNode(scene_->getRootSceneNode(), vector3df(0, float(-distance), 0),
                                              vector3df(0, 0, 0), -1, false);
    // The view runs along Y, so the default up vector would be parallel to it and give no usable
    // orientation.
    orbitCamera_->setUpVector(vector3df(0, 0, -1));
    orbitCamera_->setFarValue(kOrbitFar);
    SetAspect(frame_->Width(), frame_->Height());

    if (design_.viewState) CurrentDisplayPrefs() = design_.viewState->prefs;
    // The ceiling image takes its alpha before the ceiling nodes paint and load it, so that it
    // is uploaded once, not once as painted and again with the preferences' alpha.
    SetCeilingBackAlpha(design_, CeilingBackAlpha(CurrentDisplayPrefs()));

    BuildViewScene(design_, *scene_);
    // Borrowed pointers to nodes made by BuildViewScene; Stop clears them together with the scene.
    roomNode_ = design_.roomNode;
    roofNode_ = design_.roof ? design_.roof->node : nullptr;
    floorNode_ = design_.floor ? design_.floor->node : nullptr;

    // Must come before RestoreViewState: it sets the eye height from the preferences and would
    // otherwise overwrite the saved one.
    ApplyDisplayPrefs();
    if (design_.viewState) RestoreViewState(*design_.viewState);
    if (globe_.KeepUpright()) globe_.MakeUpright();
    design_.invertTop = CurrentDisplayPrefs().invertTop;
    // The mirrored test keeps a second start from mirroring the same design again.
    if (CurrentDisplayPrefs().invertTop && !design_.mirrored) design_.Mirror();

    // Set before UpdateCentring, which puts the globe transform on the room only in work mode 2.
    workMode_ = workMode;
    UpdateCentring();

    // Only the orbit view can show the ceiling alone; any other last view brings the whole room
    // back.
    if (lastViewMode == 2) {
        showWholeRoom_ = showWholeRoom;
        if (!showWholeRoom_) ShowWholeRoomParts(false, false);
    } else {
        showWholeRoom_ = true;
    }

    if (workMode == 1) {
        if (lastViewMode == 2) {
            PutGlobeTransform();
            scene_->setActiveCamera(orbitCamera_);
        } else {
            UpdateWalkCamera();
            if (roomNode_) SetRoomTransform(*roomNode_, core::IdentityMatrix);
            scene_->setActiveCamera(walkCamera_);
        }
    }
    return true;
}

// Also does work without a device: caches kept by an earlier Stop(true) are released by a later
// call that does not keep them.
void CViewEngine::Stop(bool keepEngineCaches) {
    if (!device_) {
        if (!keepEngineCaches) ReleaseEngineCaches();
        return;
    }
    // The ceiling textures are kept like the catalog's, for the next start of this design.
    if (keepEngineCaches) KeepViewSceneTextures(design_);
    RemoveViewScene(design_);
    roomNode_ = roofNode_ = floorNode_ = nullptr;

    // The scene manager holds a reference to its active camera, so it is made to let go before the
    // cameras are removed.
    scene_->setActiveCamera(nullptr);
    if (walkCamera_) {
        walkCamera_->remove();
        walkCamera_->drop();
        walkCamera_ = nullptr;
    }
    // Only forgotten here; scene_->clear() below removes the node.
    orbitCamera_ = nullptr;
    // Whatever else the scene build left behind goes too: the next start begins on an empty
    // scene.
    scene_->clear();
    scene_->setAmbientLight(video::SColorf(0, 0, 0, 0));
    frame_.reset();
    // Runs after the nodes are gone, because a mesh still used by a node does not count as unused.
    scene_->getMeshCache()->clearUnusedMeshes();
    scene_ = nullptr;
    driver_ = nullptr;
    device_ = nullptr;
    if (!keepEngineCaches) ReleaseEngineCaches();
}

// Does nothing unless a Start succeeded since the last release, so repeated stops are harmless.
// The catalog and the kept ceiling textures give up their references before the driver removes all
// textures.
void CViewEngine::ReleaseEngineCaches() {
    if (!cachesHeld_) return;
    cachesHeld_ = false;
    // The device outlives this view: it keeps no textures or meshes of this design.
    TheCatalog().ResetEngineCaches();
    ReleaseKeptViewSceneTextures();
    // device_ is already null when Stop calls this, so the device is asked for again; if there is
    // none, nothing is left to clear.
    if (IrrlichtDevice* device = CEngineDevice::Instance().Device()) {
        device->getVideoDriver()->removeAllTextures();
        device->getVideoDriver()->removeAllHardwareBuffers();
        device->getSceneManager()->getMeshCache()->clearUnusedMeshes();
    }
}

// Mode 3 is the walk view and mode 2 the orbit view. Any other mode is stored and leaves camera
// and room as they are. Without a scene the mode is just remembered.
void CViewEngine::ActivateMode(int mode) {
    workMode_ = mode;
    if (!scene_) return;
    if (mode == 3) {
        UpdateWalkCamera();
        if (roomNode_) SetRoomTransform(*roomNode_, core::IdentityMatrix);
        scene_->setActiveCamera(walkCamera_);
    } else if (mode == 2) {
        PutGlobeTransform();
        scene_->setActiveCamera(orbitCamera_);
    }
}

bool CViewEngine::Render(unsigned width, unsigned height) {
    if (!scene_ || !frame_) return false;
    width = width ? width : 1;
    height = height ? height : 1;
    // The frame has a fixed size, so a resized window needs a new one, and the cameras' aspect
    // ratio must follow or the picture is stretched.
    if (frame_->Width() != width || frame_->Height() != height) {
        frame_ = std::make_unique<COffscreenFrame>(*driver_, width, height);
        SetAspect(width, height);
    }
    return frame_->Render(*scene_, CurrentDisplayPrefs().gammaCorrection);
}

// Relies on Start having made both cameras by the time scene_ is used here.
void CViewEngine::ApplyDisplayPrefs() {
    if (!scene_) return;
    const SDisplayPrefs& prefs = CurrentDisplayPrefs();
    // The preference is in degrees and the camera wants radians: 60 becomes about 1.047.
    walkCamera_->setFOV(float(prefs.fov * core::PI64 / 180.0));
    // Scaled by 1000 to scene units: 1.35 becomes 1350.
    walk_.eye.Y = float(prefs.eyeAboveFloor * 1000.0);
    UpdateWalkCamera();
    // The ambient colour is stored as 0x00BBGGRR.
    const uint32_t c = prefs.ambientColor;
    // Red is the lowest byte: 0x00336699 gives red 0x99 = 0.6, green 0x66 = 0.4 and blue 0x33 =
    // 0.2.
    scene_->setAmbientLight(video::SColorf((c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f,
                                           ((c >> 16) & 0xFF) / 255.0f));
    SetCeilingBackAlpha(design_, CeilingBackAlpha(prefs));
    if (const CRoofDesign* top = design_.TopDesign()) {
        if (scene::ISceneNode* ceiling = top->ceilingNode) {
            for (u32 i = 0; i < ceiling->getMaterialCount(); ++i)
                ceiling->getMaterial(i).setFlag(video::EMF_LIGHTING, prefs.roofUseLighting);
        }
    }
    SetLightingModel(design_, prefs.simpleLighting);
    // Turning the upright setting on brings a freely turned room upright at once.
    globe_.SetKeepUpright(prefs.keepRoomUpright);
    // The transform is put on the room only while the orbit camera is active; in the walk view the
    // room has to stay at the identity. ActivateMode applies the new rotation later.
    if (prefs.keepRoomUpright && globe_.MakeUpright() && OrbitActive()) PutGlobeTransform();
}

bool CViewEngine::OrbitActive() const {
    return scene_ && orbitCamera_ && scene_->getActiveCamera() == orbitCamera_;
}

// The ceiling is not touched, so hiding these parts leaves it alone in view. A marker shows only
// when both arguments are true, and the flag is stored even for a light without a marker node.
void CViewEngine::ShowWholeRoomParts(bool visible, bool lightMarkers) {
    if (design_.floor && design_.floor->node) design_.floor->node->setVisible(visible);
    for (const auto& wall : design_.walls)
        if (wall->node) wall->node->setVisible(visible);
    for (const auto& facility : design_.facilities)
        if (facility->node) facility->node->setVisible(visible);
    for (const auto& light : design_.lights) {
        light->markerVisible = visible && lightMarkers;
        if (light->markerNode) light->markerNode->setVisible(light->markerVisible);
    }
}

void CViewEngine::UpdateCentring() {
    const RRect bounds = CeilingBounds();
    // Moves the ceiling's centre to the origin, so that the globe turns the room about it. Bounds
    // of 0 to 4000 by 0 to 3000 with a height of 2800 give (-2000, -2800, -1500).
    globe_.SetCentring(vector3df(float(-(bounds.left + bounds.right) / 2), float(-RoomHeight()),
                                 float(-(bounds.top + bounds.bottom) / 2)));
    if (workMode_ == 2) PutGlobeTransform();
}

void CViewEngine::PutGlobeTransform() {
    if (roomNode_) SetRoomTransform(*roomNode_, globe_.GlobeTransform());
}

void CViewEngine::UpdateWalkCamera() {
    if (walkCamera_) walk_.Apply(*walkCamera_);
}

scene::ICameraSceneNode* CViewEngine::WalkCameraNode() const {
    return walkCamera_;
}

void CViewEngine::SaveViewState(SViewState& state) const {
    state.yaw = walk_.yaw;
    state.pitch = walk_.pitch;
    state.eye = walk_.eye;
    state.orientation = globe_.CurrentRotation();
    // Without an orbit camera the caller's cameraPosition is left as it was.
    if (orbitCamera_) state.cameraPosition = orbitCamera_->getPosition();
    state.prefs = CurrentDisplayPrefs();
}

void CViewEngine::RestoreViewState(const SViewState& state) {
    walk_.yaw = state.yaw;
    walk_.pitch = state.pitch;
    walk_.eye = state.eye;
    // Only stored here; the room takes it when PutGlobeTransform next runs.
    globe_.SetRotation(state.orientation);
    // A camera that is not below the ceiling within the wheel's range (a state saved without a
    // camera reads as the origin) would look at nothing; the fit distance stays instead.
    const float c = -state.cameraPosition.Y;
    if (orbitCamera_ && c > 0 && c < CGlobeCamera::kMaxDistance) {
        orbitCamera_->setPosition(state.cameraPosition);
        // A panned camera looks straight up as an unpanned one does.
        orbitCamera_->setTarget(vector3df(state.cameraPosition.X, 0, state.cameraPosition.Z));
        orbitCamera_->updateAbsolutePosition();
    }
    UpdateWalkCamera();
}

bool CViewEngine::GlobeDrag(int px, int py, unsigned width, unsigned height) {
    if (!globe_.Drag(px, py, width, height)) return false;
    PutGlobeTransform();
    return true;
}

bool CViewEngine::Zoom(int wheelDelta) {
    return Zoom(wheelDelta, false);
}

// The camera's Y is negative while the distance is positive, hence the sign change. X and Z are
// kept, so zooming does not undo a pan. False means the distance did not change and no frame is
// needed.
bool CViewEngine::Zoom(int wheelDelta, bool proportional) {
    if (!orbitCamera_) return false;
    const vector3df position = orbitCamera_->getPosition();
    float distance = 0;
    const bool moves = proportional ? CGlobeCamera::ProportionalZoomDistance(position.Y, wheelDelta, distance)
                                    : CGlobeCamera::ZoomDistance(position.Y, wheelDelta, distance);
    if (!moves) return false;
    orbitCamera_->setPosition(vector3df(position.X, -distance, position.Z));
    orbitCamera_->updateAbsolutePosition();
    return true;
}

// The whole drag is measured from this press position, not from the previous mouse move, so
// rounding does not add up and a drag past the limit returns without drift.
void CViewEngine::PanPress(int px, int py) {
    if (!orbitCamera_) return;
    panning_ = true;
    panPressX_ = px;
    panPressY_ = py;
    panBase_ = orbitCamera_->getPosition();
}

bool CViewEngine::PanDrag(int px, int py, unsigned width, unsigned height) {
    if (!panning_ || !orbitCamera_) return false;
    (void)width;
    // The scale stays that of the press, while the height is read afresh below, so a wheel zoom
    // during the drag is not lost.
    const float distance = -panBase_.Y;
    const core::vector2df offset =
        CGlobeCamera::PanOffset(px - panPressX_, py - panPressY_, distance, orbitCamera_->getFOV(), int(height));
    // The ceiling's centre stays within the room's reach of the view's axis.
    const RRect bounds = CeilingBounds();
    // One reach serves both axes, taken from the longer side: a ceiling of 4000 by 3000 gives 4000
    // / 2 + 300 = 2300.
    const float reachX = float(std::max(bounds.right - bounds.left, bounds.bottom - bounds.top) / 2 + kPanMargin);
    const float x = core::clamp(panBase_.X + offset.X, -reachX, reachX);
    const float z = core::clamp(panBase_.Z + offset.Y, -reachX, reachX);
    const vector3df position = orbitCamera_->getPosition();
    if (position.X == x && position.Z == z) return false;
    orbitCamera_->setPosition(vector3df(x, position.Y, z));
    // The target moves with the camera; left behind, it would tilt the view instead of shifting
    // it.
    orbitCamera_->setTarget(vector3df(x, 0, z));
    orbitCamera_->updateAbsolutePosition();
    return true;
}

// The product applies the centring first and then the rotation. The orbit camera must exist.
// Besides the distance, across returns the sideways shift the camera needs.
double CViewEngine::RoomFitDistance(const core::quaternion& q, core::vector2df& across) const {
    return FitRoomDistance(CGlobeCamera::QuaternionMatrix(q) * globe_.Centring(), CeilingBounds(), RoomHeight(),
                           orbitCamera_->getFOV(), orbitCamera_->getAspectRatio(), across);
}

// Preset 2 is the front view and 3 the same tilt turned by 90 degrees; any other value is the
// opening view, with no rotation. A pan under way ends, since its base position no longer applies.
void CViewEngine::GlobePreset(int preset) {
    if (!orbitCamera_) return;
    panning_ = false;
    core::quaternion rotation(0, 0, 0, 1);
    double distance = 0;
    core::vector2df across(0, 0);
    if (preset == 2 || preset == 3) {
        rotation = CGlobeCamera::UprightRotation(preset == 2 ? 0.0 : 90.0, kPresetTilt);
        distance = RoomFitDistance(rotation, across);
    } else {
        // Exactly the view the dialog opens with.
        distance = FitDistance(CeilingBounds(), int(frame_ ? frame_->Width() : 1), int(frame_ ? frame_->Height() : 1));
    }
    globe_.SetRotation(rotation);
    orbitCamera_->setPosition(vector3df(across.X, float(-distance), across.Y));
    orbitCamera_->setTarget(vector3df(across.X, 0, across.Y));
    orbitCamera_->updateAbsolutePosition();
    // In the walk view the rotation and camera are prepared but the room is left alone;
    // ActivateMode puts the transform on it.
    if (OrbitActive()) PutGlobeTransform();
}

void CViewEngine::ResetWalkView() {
    const RRect bounds = CeilingBounds();
    walk_.eye = vector3df(float((bounds.left + bounds.right) / 2), float(CurrentDisplayPrefs().eyeAboveFloor * 1000.0),
                          float((bounds.top + bounds.bottom) / 2));
    walk_.yaw = 0;
    walk_.pitch = 0;
    UpdateWalkCamera();
}

// Resets only the view that is on screen and leaves the other one as it was. False means neither
// camera is active.
bool CViewEngine::ResetView() {
    if (!scene_) return false;
    if (OrbitActive()) {
        GlobePreset(1);
        return true;
    }
    if (walkCamera_ && scene_->getActiveCamera() == walkCamera_) {
        ResetWalkView();
        return true;
    }
    return false;
}

void CViewEngine::WalkLook(int dx, int dy) {
    walk_.MouseLook(dx, dy);
    UpdateWalkCamera();
}

void CViewEngine::WalkArrow(CWalkCamera::EArrow arrow) {
    const vector3df before = walk_.eye;
    walk_.Arrow(arrow);
    // The step is taken first and then corrected. An arrow that only turns leaves the eye in place
    // and needs no collision test.
    if (!CurrentDisplayPrefs().walkThroughWalls && !(walk_.eye == before)) {
        // The room node is the identity in first person: the eye's x and z are plan x and y.
        const RPoint to = CWalkCollision(design_, before.Y).Walk(RPoint{before.X, before.Z},
                                                                  RPoint{walk_.eye.X, walk_.eye.Z});
        walk_.eye.X = float(to.x);
        walk_.eye.Z = float(to.y);
    }
    UpdateWalkCamera();
}

// Any active camera other than the orbit camera takes its eye from the walk camera. Without a
// scene the camera is null and the eye keeps its default.
SPickView CViewEngine::PickView(unsigned width, unsigned height) const {
    SPickView view;
    view.scene = scene_;
    view.camera = scene_ ? scene_->getActiveCamera() : nullptr;
    scene::ICameraSceneNode* eye = view.camera == orbitCamera_ ? orbitCamera_ : walkCamera_;
    if (eye) view.eye = eye->getAbsolutePosition();
    view.width = width ? width : 1;
    view.height = height ? height : 1;
    view.showWholeRoom = showWholeRoom_;
    return view;
}

bool CViewEngine::Pick(int x, int y, unsigned width, unsigned height, SHitRecord& hit) const {
    // Cleared before the scene check, so a failed pick does not leave the caller with an earlier
    // hit.
    hit.Reset();
    if (!scene_) return false;
    return CScenePicker(design_).Pick(PickView(width, height), x, y, hit);
}

core::line3df CViewEngine::RayAt(int x, int y, unsigned width, unsigned height) const {
    scene::ICameraSceneNode* camera = scene_ ? scene_->getActiveCamera() : nullptr;
    // Without an active camera the result is a line of zero length at the origin.
    if (!camera) return core::line3df(0, 0, 0, 0, 0, 0);
    return CScenePicker::RayThroughPixel(*camera, x, y, width, height);
}
