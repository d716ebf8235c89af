#include "CSolidWnd.h"

#include <cmath>
#include <wx/dcclient.h>
#include <wx/image.h>
#include "CCatalog.h"
#include "CCustomCameraSceneNode.h"
#include "CEngineDevice.h"
#include "COffscreenFrame.h"
#include "CSolidDesign.h"
#include "FitDistance.h"
#include "SDisplayPrefs.h"
#include "SViewState.h"
#include "ViewScene.h"

using namespace irr;
using core::vector3df;

wxBEGIN_EVENT_TABLE(CSolidWnd, wxWindow)
    EVT_PAINT(CSolidWnd::OnPaint)
    EVT_ERASE_BACKGROUND(CSolidWnd::OnEraseBackground)
    EVT_LEFT_DOWN(CSolidWnd::OnLeftDown)
    EVT_LEFT_UP(CSolidWnd::OnLeftUp)
    EVT_MOTION(CSolidWnd::OnMotion)
    EVT_MOUSEWHEEL(CSolidWnd::OnWheel)
    EVT_KEY_DOWN(CSolidWnd::OnKeyDown)
    EVT_KILL_FOCUS(CSolidWnd::OnKillFocus)
    EVT_SET_CURSOR(CSolidWnd::OnSetCursor)
    EVT_MOUSE_CAPTURE_LOST(CSolidWnd::OnCaptureLost)
    EVT_WINDOW_DESTROY(CSolidWnd::OnDestroy)
wxEND_EVENT_TABLE()

namespace {

// The view's control id 0xFFFF is the 16-bit -1 of "no particular id", which is wxID_ANY here
// (wx refuses ids above 32767).
constexpr int kViewId = wxID_ANY;
constexpr float kWalkFar = 100000.0f;
// The engine camera's default 10000 would clip the room before the wheel reaches its limit of
// 12000 (and large rooms even at their fit distance).
constexpr float kOrbitFar = 100000.0f;
constexpr float kDefaultEyeHeight = 1350.0f;

const wxString kExitQuestion = wxString::FromUTF8("要退出查看模式并切换到设计模式吗？");

}  // namespace

CSolidWnd::CSolidWnd(IViewOwner& owner, CSolidDesign& design) : owner_(owner), design_(design) {}

CSolidWnd::~CSolidWnd() {
    StopEngine();
}

bool CSolidWnd::Create(wxWindow* parent, const wxPoint& pos, const wxSize& size) {
    // The engine's picture covers the whole client area; wx must not clear it first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    return wxWindow::Create(parent, kViewId, pos, size, wxBORDER_SIMPLE | wxWANTS_CHARS, "Irrlicht");
}

RRect CSolidWnd::CeilingBounds() const {
    const CRoofDesign* top = design_.TopDesign();
    if (!top || top->outlineBounds.IsEmpty()) return RRect{0, 0, 0, 0};
    return top->outlineBounds;
}

double CSolidWnd::RoomHeight() const {
    return design_.roof ? design_.roof->roomHeight : 2400.0;
}

wxSize CSolidWnd::FrameSize() const {
    const wxSize size = GetClientSize();
    return wxSize(size.x > 0 ? size.x : 1, size.y > 0 ? size.y : 1);
}

void CSolidWnd::StartEngine(int workMode, int lastViewMode, bool showWholeRoom) {
    if (device_) StopEngine();
    device_ = CEngineDevice::Instance().Acquire();
    if (!device_) return;
    scene_ = device_->getSceneManager();
    driver_ = device_->getVideoDriver();
    const wxSize size = FrameSize();
    frame_ = std::make_unique<COffscreenFrame>(*driver_, size.x, size.y);
    const float aspect = float(size.x) / float(size.y);

    const RRect bounds = CeilingBounds();
    const double distance = FitDistance(bounds, size.x, size.y);

    walkCamera_ = new CCustomCameraSceneNode(scene_->getRootSceneNode(), scene_, -1);
    walkCamera_->setFarValue(kWalkFar);
    walkCamera_->setAspectRatio(aspect);
    walk_.eye = vector3df(float((bounds.left + bounds.right) / 2), kDefaultEyeHeight,
                          float((bounds.top + bounds.bottom) / 2));

    orbitCamera_ = scene_->addCameraSceneNode(scene_->getRootSceneNode(), vector3df(0, float(-distance), 0),
                                              vector3df(0, 0, 0), -1, false);
    orbitCamera_->setUpVector(vector3df(0, 0, -1));
    orbitCamera_->setFarValue(kOrbitFar);
    orbitCamera_->setAspectRatio(aspect);

    BuildViewScene(design_, *scene_);
    roomNode_ = design_.roomNode;
    roofNode_ = design_.roof ? design_.roof->node : nullptr;
    floorNode_ = design_.floor ? design_.floor->node : nullptr;

    if (design_.viewState) CurrentDisplayPrefs() = design_.viewState->prefs;
    ApplyDisplayPrefs(false);
    if (design_.viewState) RestoreViewState(*design_.viewState);
    design_.invertTop = CurrentDisplayPrefs().invertTop;
    if (CurrentDisplayPrefs().invertTop && !design_.mirrored) design_.Mirror();

    workMode_ = workMode;
    UpdateCentring();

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
        DrawFrame();
    }
    SetWorkMode(workMode);
}

void CSolidWnd::StopEngine() {
    if (!device_) return;
    if (!design_.viewState) design_.viewState = std::make_unique<SViewState>();
    SaveViewState(*design_.viewState);
    LeaveWalkCapture();

    RemoveViewScene(design_);
    roomNode_ = roofNode_ = floorNode_ = nullptr;

    scene_->setActiveCamera(nullptr);
    if (walkCamera_) {
        walkCamera_->remove();
        walkCamera_->drop();
        walkCamera_ = nullptr;
    }
    orbitCamera_ = nullptr;
    // Whatever the scene build left behind goes too: the next start begins on an empty scene, and
    // the device, which outlives this view, keeps no textures or meshes of this design.
    scene_->clear();
    scene_->setAmbientLight(video::SColorf(0, 0, 0, 0));
    frame_.reset();
    TheCatalog().ResetEngineCaches();
    driver_->removeAllTextures();
    driver_->removeAllHardwareBuffers();
    scene_->getMeshCache()->clearUnusedMeshes();
    scene_ = nullptr;
    driver_ = nullptr;
    device_ = nullptr;
}

void CSolidWnd::DrawFrame() {
    if (!RenderFrame()) return;
    if (IsShownOnScreen()) {
        Refresh(false);
        Update();
    }
}

bool CSolidWnd::RenderFrame() {
    if (!device_ || !frame_) return false;
    const wxSize size = FrameSize();
    if (frame_->Width() != unsigned(size.x) || frame_->Height() != unsigned(size.y)) {
        frame_ = std::make_unique<COffscreenFrame>(*driver_, size.x, size.y);
        const float aspect = float(size.x) / float(size.y);
        orbitCamera_->setAspectRatio(aspect);
        walkCamera_->setAspectRatio(aspect);
    }
    frame_->Render(*scene_, CurrentDisplayPrefs().gammaCorrection);
    ++renderedFrames_;
    return true;
}

void CSolidWnd::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = FrameSize();
    // A paint with nothing current to show (first paint, or a size the last frame does not fit).
    if (frame_ && (frame_->Rgb().empty() || frame_->Width() != unsigned(size.x) ||
                   frame_->Height() != unsigned(size.y)))
        RenderFrame();
    if (!frame_ || frame_->Rgb().empty()) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        return;
    }
    dc.DrawBitmap(wxBitmap(LastFrame()), 0, 0);
    ++presentedFrames_;
}

wxImage CSolidWnd::LastFrame() const {
    if (!frame_ || frame_->Rgb().empty()) return wxImage();
    wxImage image(int(frame_->Width()), int(frame_->Height()), false);
    std::copy(frame_->Rgb().begin(), frame_->Rgb().end(), image.GetData());
    return image;
}

void CSolidWnd::ApplyDisplayPrefs(bool redraw) {
    if (!device_) return;
    const SDisplayPrefs& prefs = CurrentDisplayPrefs();
    walkCamera_->setFOV(float(prefs.fov * core::PI64 / 180.0));
    walk_.eye.Y = float(prefs.eyeAboveFloor * 1000.0);
    UpdateWalkCamera();
    // The ambient colour is stored as 0x00BBGGRR.
    const uint32_t c = prefs.ambientColor;
    scene_->setAmbientLight(video::SColorf((c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f,
                                           ((c >> 16) & 0xFF) / 255.0f));
    SetCeilingBackAlpha(design_, prefs.roofBackSemitransparent ? prefs.roofBackAlphaPercent * 255 / 100 : 0);
    if (const CRoofDesign* top = design_.TopDesign()) {
        if (scene::ISceneNode* ceiling = top->ceilingNode) {
            for (u32 i = 0; i < ceiling->getMaterialCount(); ++i)
                ceiling->getMaterial(i).setFlag(video::EMF_LIGHTING, prefs.roofUseLighting);
        }
    }
    SetLightingModel(design_, prefs.simpleLighting);
    if (redraw) DrawFrame();
}

void CSolidWnd::SaveViewState(SViewState& state) const {
    state.workMode = owner_.OwnerWorkMode();
    state.lastViewMode = owner_.OwnerLastViewingMode();
    state.showWholeRoom = owner_.OwnerShowWholeRoom();
    state.yaw = walk_.yaw;
    state.pitch = walk_.pitch;
    state.eye = walk_.eye;
    state.orientation = globe_.CurrentRotation();
    if (orbitCamera_) state.cameraPosition = orbitCamera_->getPosition();
    const wxSize size = GetClientSize();
    state.pictureWidth = size.x;
    state.pictureHeight = size.y;
    state.prefs = CurrentDisplayPrefs();
}

void CSolidWnd::RestoreViewState(const SViewState& state) {
    walk_.yaw = state.yaw;
    walk_.pitch = state.pitch;
    walk_.eye = state.eye;
    globe_.SetRotation(state.orientation);
    // A camera that is not below the ceiling within the wheel's range (a state saved without a
    // camera reads as the origin) would look at nothing; the fit distance stays instead.
    const float c = -state.cameraPosition.Y;
    if (orbitCamera_ && c > 0 && c < CGlobeCamera::kMaxDistance) {
        orbitCamera_->setPosition(state.cameraPosition);
        orbitCamera_->updateAbsolutePosition();
    }
    UpdateWalkCamera();
}

void CSolidWnd::SetWorkMode(int mode) {
    if (workMode_ == 3 && mode != 3) LeaveWalkCapture();
    workMode_ = mode;
    if (!device_) return;
    switch (mode) {
    case 3:
        EnterWalkCapture();
        UpdateWalkCamera();
        if (roomNode_) SetRoomTransform(*roomNode_, core::IdentityMatrix);
        scene_->setActiveCamera(walkCamera_);
        DrawFrame();
        break;
    case 2:
        PutGlobeTransform();
        scene_->setActiveCamera(orbitCamera_);
        DrawFrame();
        break;
    default:
        break;
    }
}

void CSolidWnd::SetWorkModeValue(int mode) {
    if (workMode_ == 3 && mode != 3) LeaveWalkCapture();
    workMode_ = mode;
}

void CSolidWnd::ShowWholeRoomParts(bool visible, bool lightMarkers) {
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

void CSolidWnd::UpdateCentring() {
    const RRect bounds = CeilingBounds();
    globe_.SetCentring(vector3df(float(-(bounds.left + bounds.right) / 2), float(-RoomHeight()),
                                 float(-(bounds.top + bounds.bottom) / 2)));
    if (workMode_ == 2) PutGlobeTransform();
}

void CSolidWnd::PutGlobeTransform() {
    if (roomNode_) SetRoomTransform(*roomNode_, globe_.GlobeTransform());
}

void CSolidWnd::UpdateWalkCamera() {
    if (walkCamera_) walk_.Apply(*walkCamera_);
}

scene::ICameraSceneNode* CSolidWnd::WalkCameraNode() const {
    return walkCamera_;
}

// ---- Input -----------------------------------------------------------------------------------

void CSolidWnd::OnLeftDown(wxMouseEvent& event) {
    if (!device_) return event.Skip();
    if (workMode_ == 2) {
        const wxSize size = FrameSize();
        globe_.Press(event.GetX(), event.GetY(), size.x, size.y);
        captured_ = true;
        if (!HasCapture()) CaptureMouse();
        SetFocus();
    } else if (workMode_ == 3) {
        RaiseExitPrompt();
    } else {
        event.Skip();
    }
}

void CSolidWnd::OnLeftUp(wxMouseEvent& event) {
    if (workMode_ == 2 && globe_.Rotating()) {
        EndGlobeDrag();
        return;
    }
    event.Skip();
}

void CSolidWnd::OnMotion(wxMouseEvent& event) {
    if (!device_) return event.Skip();
    const wxSize size = FrameSize();
    if (workMode_ == 2 && globe_.Rotating()) {
        if (!wxRect(size).Contains(event.GetPosition())) {
            EndGlobeDrag();
            return;
        }
        if (globe_.Drag(event.GetX(), event.GetY(), size.x, size.y)) {
            PutGlobeTransform();
            DrawFrame();
        }
        return;
    }
    if (workMode_ == 3 && !exitPromptShowing_) {
        const int dx = event.GetX() - size.x / 2;
        const int dy = event.GetY() - size.y / 2;
        // The recentring warp itself comes back as a move onto the centre.
        if (dx == 0 && dy == 0) return;
        walk_.MouseLook(dx, dy);
        UpdateWalkCamera();
        WarpPointer(size.x / 2, size.y / 2);
        DrawFrame();
        return;
    }
    event.Skip();
}

void CSolidWnd::OnWheel(wxMouseEvent& event) {
    if (workMode_ != 2 || !orbitCamera_) return event.Skip();
    const vector3df position = orbitCamera_->getPosition();
    float distance = 0;
    if (CGlobeCamera::ZoomDistance(position.Y, event.GetWheelRotation(), distance)) {
        orbitCamera_->setPosition(vector3df(position.X, -distance, position.Z));
        orbitCamera_->updateAbsolutePosition();
        DrawFrame();
    }
}

void CSolidWnd::OnKeyDown(wxKeyEvent& event) {
    if (workMode_ != 3 || !device_) return event.Skip();
    switch (event.GetKeyCode()) {
    case WXK_UP:
        walk_.Arrow(CWalkCamera::ARROW_UP);
        break;
    case WXK_DOWN:
        walk_.Arrow(CWalkCamera::ARROW_DOWN);
        break;
    case WXK_LEFT:
        walk_.Arrow(CWalkCamera::ARROW_LEFT);
        break;
    case WXK_RIGHT:
        walk_.Arrow(CWalkCamera::ARROW_RIGHT);
        break;
    default:
        RaiseExitPrompt();
        return;
    }
    UpdateWalkCamera();
    DrawFrame();
}

void CSolidWnd::OnKillFocus(wxFocusEvent& event) {
    event.Skip();
    // The question is asked once the focus change is over, not from inside it.
    if (workMode_ == 3 && !exitPromptShowing_) {
        CallAfter([this] {
            if (workMode_ == 3 && !exitPromptShowing_ && !HasFocus()) RaiseExitPrompt();
        });
    }
}

void CSolidWnd::OnSetCursor(wxSetCursorEvent& event) {
    // The cursor stays hidden while the mouse turns the eye.
    if (workMode_ == 3 && !exitPromptShowing_) {
        event.SetCursor(wxCursor(wxCURSOR_BLANK));
        return;
    }
    event.Skip();
}

void CSolidWnd::OnCaptureLost(wxMouseCaptureLostEvent&) {
    captured_ = false;
    if (globe_.Rotating()) globe_.Release();
}

void CSolidWnd::OnDestroy(wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == this) StopEngine();
    event.Skip();
}

void CSolidWnd::EndGlobeDrag() {
    captured_ = false;
    if (HasCapture()) ReleaseMouse();
    globe_.Release();
}

void CSolidWnd::EnterWalkCapture() {
    if (!HasCapture()) CaptureMouse();
    captured_ = true;
    SetFocus();
    const wxSize size = FrameSize();
    WarpPointer(size.x / 2, size.y / 2);
    SetCursor(wxCursor(wxCURSOR_BLANK));
}

void CSolidWnd::LeaveWalkCapture() {
    SetCursor(wxNullCursor);
    if (HasCapture()) ReleaseMouse();
    captured_ = false;
}

void CSolidWnd::RaiseExitPrompt() {
    if (exitPromptShowing_) return;
    exitPromptShowing_ = true;
    LeaveWalkCapture();
    const int answer = ShowMessageBox(this, kExitQuestion, wxEmptyString, wxYES_NO | wxICON_QUESTION);
    if (answer == wxYES) {
        owner_.SwitchToDesignAfterPrompt();
        workMode_ = 1;
    } else if (workMode_ == 3) {
        EnterWalkCapture();
    }
    exitPromptShowing_ = false;
}

// ---- Catalog drops ---------------------------------------------------------------------------

void CSolidWnd::DropFacility(const wxPoint&, CFacilityType&) {}

void CSolidWnd::DropCandy(const wxPoint&, CCandyType&, const wxSize&) {}
