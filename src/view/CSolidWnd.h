#pragma once
// The 3D view of the design dialog. The engine draws each frame into an offscreen render target
// of the view's size; the paint handler presents that picture, and every mouse and key event
// comes through wx. Frames are drawn on demand only: on paint and after each change.
#include <irrlicht.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/window.h>
#include <memory>
#include "CDropPreview.h"
#include "CGestureController.h"
#include "CViewCommands.h"
#include "CViewEngine.h"
#include "CurrentDisplayPrefs.h"
#include "IViewOwner.h"
#include "ModalSeam.h"
#include "SHitRecord.h"

class CSolidDesign;
class CCandyType;
class CFacilityType;
struct SViewState;

class CSolidWnd : public wxWindow, public IViewCommandSite, private IGestureView {
public:
    CSolidWnd(IViewOwner& owner, CSolidDesign& design);
    ~CSolidWnd() override;

    // Child window without a particular id (0xFFFF, the 16-bit -1).
    bool Create(wxWindow* parent, const wxPoint& pos, const wxSize& size);

    void StartEngine(int workMode, int lastViewMode, bool showWholeRoom);
    // Removes the scene; the engine caches stay for the next start until the window goes.
    void StopEngine();
    bool EngineStarted() const { return engine_.Started(); }
    void DrawFrame() override;
    void ApplyDisplayPrefs(bool redraw);

    void SetWorkMode(int mode);        // stores and activates
    void SetWorkModeValue(int mode);   // stores only (camera stays)
    int WorkMode() const { return engine_.WorkMode(); }
    void SetShowWholeRoom(bool show) { engine_.SetShowWholeRoom(show); }
    bool ShowWholeRoom() const { return engine_.ShowWholeRoom(); }
    // Floor, walls, facilities and user light markers; brings the next frame up to date.
    void ShowWholeRoomParts(bool visible, bool lightMarkers) { engine_.ShowWholeRoomParts(visible, lightMarkers); }
    // Centring matrix from the ceiling bounds, and the globe transformation in mode 2.
    void UpdateCentring() { engine_.UpdateCentring(); }
    void RaiseExitPrompt();  // Escape in mode 3
    // The start view of the camera in use (Home, the dialog's "复位视角"): the globe's fitted view
    // from below, or the first-person start eye and direction.
    void ResetView();

    void SaveViewState(SViewState& state) const;
    void RestoreViewState(const SViewState& state) { engine_.RestoreViewState(state); }

    // The pick at a client point (the ray through the active camera); fills Hit(). False when
    // nothing was hit.
    bool Pick(int x, int y);
    const SHitRecord& Hit() const { return hit_; }
    // The design-mode drag gestures and the facility highlight.
    CGestureController& Gestures() { return *gestures_; }
    // Escape: a drag under way is cancelled (its preview undone, nothing stored or reported).
    // False when there was none.
    bool CancelGesture();
    const CGestureController& Gestures() const { return *gestures_; }

    // Panel painting and catalog drops come with the design-mode gestures.
    void SetSelectedCandyType(CCandyType* type) { selectedCandyType_ = type; }
    CCandyType* SelectedCandyType() const { return selectedCandyType_; }
    // A catalog drag ended at screenPoint. The facility drop needs Shift for a wall tile on every
    // wall: shiftDown is the key's state at the drop.
    void DropFacility(const wxPoint& screenPoint, CFacilityType& type);
    void DropFacility(const wxPoint& screenPoint, CFacilityType& type, bool shiftDown);
    void DropCandy(const wxPoint& screenPoint, CCandyType& type, const wxSize& dragImageSize);
    // While a catalog drag is over the view: where the product would land, drawn at once.
    void PreviewCandyDrop(const wxPoint& screenPoint, CCandyType& type, const wxSize& dragImageSize);
    void PreviewFacilityDrop(const wxPoint& screenPoint, CFacilityType& type);
    void ClearDropPreview();
    const CDropPreview& DropPreview() const { return preview_; }

    // The context menu at a client point, as the right button's release shows it.
    void ShowContextMenu(const wxPoint& clientPoint);
    bool ContextMenuShowing() const { return menuShowing_; }
    CViewCommands& Commands() { return commands_; }

    // IViewCommandSite (the highlight is the gestures')
    CSolidFacility* HighlightedFacility() const override;
    void ClearHighlight() override;

    // The last rendered frame (RGB, the client size), for the picture export and tests.
    wxImage LastFrame() const;
    unsigned RenderedFrames() const { return renderedFrames_; }
    unsigned PresentedFrames() const { return presentedFrames_; }

    CSolidDesign& Design() const { return engine_.Design(); }
    CViewEngine& Engine() { return engine_; }
    irr::scene::ISceneManager* SceneManager() const { return engine_.SceneManager(); }
    irr::video::IVideoDriver* VideoDriver() const { return engine_.VideoDriver(); }
    irr::scene::ICameraSceneNode* OrbitCamera() const { return engine_.OrbitCamera(); }
    irr::scene::ICameraSceneNode* WalkCameraNode() const { return engine_.WalkCameraNode(); }
    const CGlobeCamera& Globe() const { return engine_.Globe(); }
    const CWalkCamera& Walk() const { return engine_.Walk(); }
    bool ExitPromptShowing() const { return exitPromptShowing_; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event) {}
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnMiddleDown(wxMouseEvent& event);
    void OnMiddleUp(wxMouseEvent& event);
    // Home and the number keys of the globe; true when the key was one of them.
    bool ViewKey(int keyCode);
    void OnKeyDown(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSetCursor(wxSetCursorEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);

    // IGestureView
    irr::core::line3df GestureRay(int x, int y) override;
    void GestureRedraw() override { DrawFrame(); }
    void GestureRefused(const std::string& reason) override { gestureRefusal_ = reason; }
    void EndGesture(bool store);  // release or cancel, then give the mouse back
    void LeaveDesignMode();       // a gesture under way is cancelled, the hover cursor goes
    void UpdateHoverCursor(int x, int y);
    void DrawMeasurement(wxDC& dc);

    bool RenderFrame();
    // The pick at the drop point: the client point of the facility drop, the corner of the drag
    // picture for a ceiling product. False (an empty hit) when the point lies outside the view or
    // the pick hits nothing.
    bool PickFacilityDrop(const wxPoint& screenPoint);
    void PickCandyDrop(const wxPoint& screenPoint, const wxSize& dragImageSize);
    SFacilityDrop FacilityDropSettings(bool shiftDown);
    // The last frame as a bitmap for the screen, converted once per picture.
    const wxBitmap& FrameBitmap();
    void EndGlobeDrag();
    void EndPan();
    void EnterWalkCapture();
    void LeaveWalkCapture();
    wxSize FrameSize() const;

    IViewOwner& owner_;
    CViewEngine engine_;
    bool exitPromptShowing_ = false;
    std::string gestureRefusal_;  // said once the gesture is over (GestureRefused)
    bool captured_ = false;
    CCandyType* selectedCandyType_ = nullptr;
    CViewCommands commands_;
    bool menuShowing_ = false;  // a context menu is up: a second one is not shown
    CDropPreview preview_;
    SHitRecord hit_;
    std::unique_ptr<CGestureController> gestures_;
    EHoverCursor hoverCursor_ = EHoverCursor::Arrow;
    unsigned renderedFrames_ = 0;
    unsigned presentedFrames_ = 0;
    wxBitmap frameBitmap_;
    unsigned frameBitmapPicture_ = 0;  // the frame picture it was made from

    wxDECLARE_EVENT_TABLE();
};

// wx inside a plug-in: initialises wx when the host has none and reuses it afterwards.
bool EnsureWxRuntime();
// Releases the engine device and the wx state this plug-in set up (ClearMasterData).
void ShutdownViewRuntime();
