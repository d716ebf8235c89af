#pragma once
// The engine side of the 3D view, without any window: the design's scene on the process's engine
// device, the orbit and walk cameras with their globe and walk states, the display preferences
// applied to the nodes, and one offscreen frame of a given size. The view window drives it with
// its input; the picture export uses it alone.
#include <memory>
#include <irrlicht.h>
#include "CGlobeCamera.h"
#include "CScenePicker.h"
#include "CWalkCamera.h"
#include "RGeometry.h"

class CCustomCameraSceneNode;
class COffscreenFrame;
class CSolidDesign;
struct SViewState;

class CViewEngine {
public:
    explicit CViewEngine(CSolidDesign& design);
    ~CViewEngine();
    CViewEngine(const CViewEngine&) = delete;
    CViewEngine& operator=(const CViewEngine&) = delete;

    // Builds the scene and cameras for a frame of width × height and prepares the camera of
    // the work mode (design mode uses the last viewing mode's). Activating the work mode is left
    // to the caller (ActivateMode). False when no engine device can be made.
    bool Start(int workMode, int lastViewMode, bool showWholeRoom, unsigned width, unsigned height);
    // Removes the scene and the cameras; the device stays. The engine caches (the catalog's
    // facility textures and meshes, and the ceiling textures, held in the device) stay for the
    // next start when keepEngineCaches is set, as for a restart at a new size; otherwise they go
    // too.
    void Stop(bool keepEngineCaches = false);
    // Forgets the catalog's engine textures and meshes, removes the kept ceiling textures and every
    // other texture and unused mesh from the device, if this engine has started since they were
    // last released.
    void ReleaseEngineCaches();
    bool Started() const { return scene_ != nullptr; }

    // Camera and room transformation of a viewing mode (2 orbit, 3 walk); 1 keeps the camera.
    void ActivateMode(int mode);
    int WorkMode() const { return workMode_; }
    void SetWorkModeValue(int mode) { workMode_ = mode; }

    // Renders one frame of the given size (the frame is remade when the size changed).
    bool Render(unsigned width, unsigned height);
    const COffscreenFrame* Frame() const { return frame_.get(); }

    void ApplyDisplayPrefs();
    void ShowWholeRoomParts(bool visible, bool lightMarkers);
    void SetShowWholeRoom(bool show) { showWholeRoom_ = show; }
    bool ShowWholeRoom() const { return showWholeRoom_; }
    void UpdateCentring();
    void PutGlobeTransform();
    void UpdateWalkCamera();

    // The view state without the dialog's part (modes and whole-room flag) and the size.
    void SaveViewState(SViewState& state) const;
    void RestoreViewState(const SViewState& state);

    // Globe gesture and zoom; true when the picture changed.
    void GlobePress(int px, int py, unsigned width, unsigned height) { globe_.Press(px, py, width, height); }
    bool GlobeDrag(int px, int py, unsigned width, unsigned height);
    void GlobeRelease() { globe_.Release(); }
    bool Zoom(int wheelDelta);
    // One wheel step: a tenth of the camera's distance a notch when proportional, else 50.
    bool Zoom(int wheelDelta, bool proportional);
    // Pan (middle button): the orbit camera moves across the view so that the room follows the
    // cursor, never so far that the room leaves the view.
    void PanPress(int px, int py);
    bool PanDrag(int px, int py, unsigned width, unsigned height);
    void PanRelease() { panning_ = false; }
    bool Panning() const { return panning_; }
    // The globe's start views, each fitted to the room: 1 from below (the view a design opens
    // with), 2 from the front, 3 from the side. Pan and zoom go back with them.
    void GlobePreset(int preset);
    // The first-person start view: the eye over the ceiling's centre at eye height, looking
    // level along +z.
    void ResetWalkView();
    // The start view of the viewing mode whose camera is active; false when none is.
    bool ResetView();
    // Walk gestures; they update the walk camera. Walking stops before the walls unless the
    // display preferences let the eye pass through them.
    void WalkLook(int dx, int dy);
    void WalkArrow(CWalkCamera::EArrow arrow);

    // The pick at client point (x, y) of a frame of width × height through the active camera;
    // false when nothing was hit (or the engine is not started).
    bool Pick(int x, int y, unsigned width, unsigned height, SHitRecord& hit) const;
    // What a pick needs of the view: scene, active camera, eye, frame size, whole-room flag.
    SPickView PickView(unsigned width, unsigned height) const;
    // The ray through a client point (world coordinates); empty (zero length) when not started.
    irr::core::line3df RayAt(int x, int y, unsigned width, unsigned height) const;

    CSolidDesign& Design() const { return design_; }
    irr::scene::ISceneManager* SceneManager() const { return scene_; }
    irr::video::IVideoDriver* VideoDriver() const { return driver_; }
    irr::scene::ICameraSceneNode* OrbitCamera() const { return orbitCamera_; }
    irr::scene::ICameraSceneNode* WalkCameraNode() const;
    const CGlobeCamera& Globe() const { return globe_; }
    const CWalkCamera& Walk() const { return walk_; }

private:
    RRect CeilingBounds() const;
    bool OrbitActive() const;
    // Distance at which the orbit camera sees the whole room (box of ceiling bounds and room
    // height) turned by q, with a margin of 300 at each side, once moved across (world x, z)
    // to the room's middle as far as that keeps it above the floor's plane.
    double RoomFitDistance(const irr::core::quaternion& q, irr::core::vector2df& across) const;
    double RoomHeight() const;
    void SetAspect(unsigned width, unsigned height);

    CSolidDesign& design_;
    irr::IrrlichtDevice* device_ = nullptr;  // the process's device, borrowed while started
    irr::scene::ISceneManager* scene_ = nullptr;
    irr::video::IVideoDriver* driver_ = nullptr;
    std::unique_ptr<COffscreenFrame> frame_;

    irr::scene::ISceneNode* roomNode_ = nullptr;
    irr::scene::ISceneNode* roofNode_ = nullptr;
    irr::scene::ISceneNode* floorNode_ = nullptr;
    irr::scene::ICameraSceneNode* orbitCamera_ = nullptr;
    CCustomCameraSceneNode* walkCamera_ = nullptr;  // one reference of our own

    int workMode_ = 0;
    bool showWholeRoom_ = true;
    bool cachesHeld_ = false;  // a start may have filled the engine caches
    bool panning_ = false;
    int panPressX_ = 0, panPressY_ = 0;
    irr::core::vector3df panBase_;  // orbit camera position at the pan press
    CGlobeCamera globe_;
    CWalkCamera walk_;
};
