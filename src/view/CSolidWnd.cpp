/*
 * Shows a 3D scene that is drawn off screen as an ordinary wx window, and turns mouse, key and
 * focus events into camera moves, design edits, menu commands and catalog drops. Handlers branch
 * on the engine's work mode: 1 feeds the gesture controller, 2 turns, pans and zooms the globe
 * camera, 3 walks in first person with the pointer captured and hidden. A change ends in
 * DrawFrame, which renders the picture and then has wx paint it; OnPaint copies that picture and
 * lays the measurement label on top. Gestures, the context menu and drops share hit_, which points
 * at scene objects and so must be reset when those may have gone.
 */
#include "CSolidWnd.h"

#include <algorithm>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include "CCubicCloakSceneNode.h"
#include "CatalogDrop.h"
#include "ContextMenu134.h"
#include "SDisplayPrefs.h"
#include "COffscreenFrame.h"
#include "ModuleState.h"
#include "CSolidDesign.h"
#include "SViewState.h"

wxBEGIN_EVENT_TABLE(CSolidWnd, wxWindow)
    EVT_PAINT(CSolidWnd::OnPaint)
    EVT_ERASE_BACKGROUND(CSolidWnd::OnEraseBackground)
    EVT_LEFT_DOWN(CSolidWnd::OnLeftDown)
    EVT_LEFT_UP(CSolidWnd::OnLeftUp)
    EVT_RIGHT_UP(CSolidWnd::OnRightUp)
    EVT_MOTION(CSolidWnd::OnMotion)
    EVT_MOUSEWHEEL(CSolidWnd::OnWheel)
    EVT_MIDDLE_DOWN(CSolidWnd::OnMiddleDown)
    EVT_MIDDLE_UP(CSolidWnd::OnMiddleUp)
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

const wxString kExitQuestion = wxString::FromUTF8("要退出查看模式并切换到设计模式吗？");

}  // namespace

// No native window exists yet; Create makes it. The gesture controller gets this object as
// IGestureView, a private base, so that cast works only inside the class.
CSolidWnd::CSolidWnd(IViewOwner& owner, CSolidDesign& design)
    : owner_(owner), engine_(design), commands_(design, owner, static_cast<IViewCommandSite&>(*this)), preview_(design),
      gestures_(std::make_unique<CGestureController>(design, static_cast<IGestureView&>(*this))) {}

// StopEngine returns at once when OnDestroy has already stopped the engine.
CSolidWnd::~CSolidWnd() {
    StopEngine();
    engine_.ReleaseEngineCaches();
}

bool CSolidWnd::Create(wxWindow* parent, const wxPoint& pos, const wxSize& size) {
    // The engine's picture covers the whole client area; wx must not clear it first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // wxWANTS_CHARS brings the arrow keys to OnKeyDown; without it the parent dialog could take
    // them for moving between controls.
    return wxWindow::Create(parent, kViewId, pos, size, wxBORDER_SIMPLE | wxWANTS_CHARS, "Irrlicht");
}

// Each side is at least 1, so a collapsed client area of 0 by 0 gives 1 by 1 and the render and
// pick calls never get a zero width or height.
wxSize CSolidWnd::FrameSize() const {
    const wxSize size = GetClientSize();
    return wxSize(size.x > 0 ? size.x : 1, size.y > 0 ? size.y : 1);
}

// A running engine is stopped first, which also saves its view state into the design. If the start
// fails, the work mode stays as it was.
void CSolidWnd::StartEngine(int workMode, int lastViewMode, bool showWholeRoom) {
    if (engine_.Started()) StopEngine();
    const wxSize size = FrameSize();
    if (!engine_.Start(workMode, lastViewMode, showWholeRoom, size.x, size.y)) return;
    // SetWorkMode draws only for modes 2 and 3, so the first picture of design mode has to be
    // drawn here.
    if (workMode == 1) DrawFrame();
    SetWorkMode(workMode);
}

// The order matters: the preview goes and the view state is read while the scene still exists,
// then everything that points into the scene is dropped, and only then does the engine stop.
void CSolidWnd::StopEngine() {
    if (!engine_.Started()) return;
    preview_.Clear();
    CSolidDesign& design = engine_.Design();
    if (!design.viewState) design.viewState = std::make_unique<SViewState>();
    SaveViewState(*design.viewState);
    // The scene goes: a gesture under way and the highlight must not outlive its nodes.
    gestures_->Abandon();
    hit_.Reset();
    LeaveWalkCapture();
    // A start normally follows (a new size): the facility textures and meshes and the ceiling
    // textures stay in the device for it. They go with the window.
    engine_.Stop(true);
}

// The modes come from the owner, not from the engine. The picture size is the raw client size, so
// unlike FrameSize it can be zero.
void CSolidWnd::SaveViewState(SViewState& state) const {
    state.workMode = owner_.OwnerWorkMode();
    state.lastViewMode = owner_.OwnerLastViewingMode();
    state.showWholeRoom = owner_.OwnerShowWholeRoom();
    const wxSize size = GetClientSize();
    state.pictureWidth = size.x;
    state.pictureHeight = size.y;
    engine_.SaveViewState(state);
}

// Update forces the paint at once instead of waiting for the event queue, so a drag shows each
// step. A hidden window still gets a new offscreen picture, which LastFrame can return.
void CSolidWnd::DrawFrame() {
    if (!RenderFrame()) return;
    if (IsShownOnScreen()) {
        Refresh(false);
        Update();
    }
}

// The counter rises only for a successful render; OnMotion compares it before and after a gesture
// move to learn whether a new frame was drawn.
bool CSolidWnd::RenderFrame() {
    const wxSize size = FrameSize();
    if (!engine_.Render(size.x, size.y)) return false;
    ++renderedFrames_;
    return true;
}

void CSolidWnd::OnPaint(wxPaintEvent&) {
    // The paint DC must be created even when little is drawn: on Windows it validates the exposed
    // region, and without it paint events would keep coming.
    wxPaintDC dc(this);
    const wxSize size = FrameSize();
    const COffscreenFrame* frame = engine_.Frame();
    // A paint with nothing current to show (first paint, or a size the last frame does not fit).
    if (frame && (frame->Rgb().empty() || frame->Width() != unsigned(size.x) || frame->Height() != unsigned(size.y))) {
        RenderFrame();
        frame = engine_.Frame();
    }
    // Reached with no picture when there is no frame object or the render above failed; the window
    // is then cleared to white, since wx does not erase it.
    if (!frame || frame->Rgb().empty()) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        return;
    }
    dc.DrawBitmap(FrameBitmap(), 0, 0);
    DrawMeasurement(dc);
    // Counts paints that showed a picture, so one render exposed three times adds 1 to
    // renderedFrames_ and 3 here.
    ++presentedFrames_;
}

const wxBitmap& CSolidWnd::FrameBitmap() {
    // The window is exposed several times as it opens; each shows the same picture.
    const COffscreenFrame* frame = engine_.Frame();
    const unsigned picture = frame ? frame->PictureId() : 0;
    // The picture id is the cache key: the conversion runs again only when the id differs from the
    // one the bitmap was made from.
    if (!frameBitmap_.IsOk() || picture != frameBitmapPicture_) {
        frameBitmap_ = wxBitmap(LastFrame());
        frameBitmapPicture_ = picture;
    }
    return frameBitmap_;
}

// Returns an independent copy, or an invalid image when nothing has been rendered. Rgb must hold
// exactly width * height * 3 bytes, for instance 921600 for 640 by 480, because the copy runs over
// its whole length.
wxImage CSolidWnd::LastFrame() const {
    const COffscreenFrame* frame = engine_.Frame();
    if (!frame || frame->Rgb().empty()) return wxImage();
    wxImage image(int(frame->Width()), int(frame->Height()), false);
    std::copy(frame->Rgb().begin(), frame->Rgb().end(), image.GetData());
    return image;
}

void CSolidWnd::ApplyDisplayPrefs(bool redraw) {
    engine_.ApplyDisplayPrefs();
    if (redraw) DrawFrame();
}

// The old mode is left before the new value is stored, because the walk test needs the engine's
// previous mode.
void CSolidWnd::SetWorkMode(int mode) {
    if (mode != 1) LeaveDesignMode();
    if (engine_.WorkMode() == 3 && mode != 3) LeaveWalkCapture();
    engine_.SetWorkModeValue(mode);
    // Mode 1, or an engine not yet started, only stores the value: no camera is activated and no
    // frame drawn.
    if (!engine_.Started() || (mode != 2 && mode != 3)) return;
    if (mode == 3) EnterWalkCapture();
    engine_.ActivateMode(mode);
    DrawFrame();
}

// Safe to call from any mode: both steps test for something to undo first. The gesture is
// cancelled, not stored.
void CSolidWnd::LeaveDesignMode() {
    if (gestures_->Active()) EndGesture(false);
    if (hoverCursor_ != EHoverCursor::Arrow) {
        hoverCursor_ = EHoverCursor::Arrow;
        SetCursor(wxNullCursor);
    }
}

// Does the same leaving work as SetWorkMode but activates and draws nothing; storing 3 this way
// does not capture the mouse either.
void CSolidWnd::SetWorkModeValue(int mode) {
    if (mode != 1) LeaveDesignMode();
    // Leaving first person by any road gives the mouse and the cursor back.
    if (engine_.WorkMode() == 3 && mode != 3) LeaveWalkCapture();
    engine_.SetWorkModeValue(mode);
}

// ---- Input -----------------------------------------------------------------------------------

void CSolidWnd::OnLeftDown(wxMouseEvent& event) {
    if (!engine_.Started()) return event.Skip();
    if (WorkMode() == 2) {
        const wxSize size = FrameSize();
        engine_.GlobePress(event.GetX(), event.GetY(), size.x, size.y);
        captured_ = true;
        // wx captures nest and each needs its own release, so the test keeps this window to one.
        // With the capture, the drag still gets events outside the view.
        if (!HasCapture()) CaptureMouse();
        SetFocus();
    } else if (WorkMode() == 3) {
        RaiseExitPrompt();
    } else if (WorkMode() == 1) {
        // A press while a gesture is under way ends that gesture and starts nothing.
        if (gestures_->Active()) return EndGesture(true);
        SetFocus();
        // The pick has to come first: Press decides from hit_ whether a gesture starts. Only a
        // started gesture captures the mouse.
        Pick(event.GetX(), event.GetY());
        if (gestures_->Press(event.GetX(), event.GetY(), hit_, selectedCandyType_, *engine_.SceneManager())) {
            captured_ = true;
            if (!HasCapture()) CaptureMouse();
        }
    } else {
        event.Skip();
    }
}

void CSolidWnd::OnLeftUp(wxMouseEvent& event) {
    // A release with no rotation under way, such as one whose press was elsewhere, falls through
    // to Skip.
    if (WorkMode() == 2 && engine_.Globe().Rotating()) {
        EndGlobeDrag();
        return;
    }
    if (WorkMode() == 1 && gestures_->Active()) {
        // The pointer may have moved since the last motion event came through.
        gestures_->Move(event.GetX(), event.GetY());
        return EndGesture(true);
    }
    event.Skip();
}

// The controller finishes first and may call GestureRefused on the way, which leaves the reason in
// gestureRefusal_. The mouse is given back before the message box opens, so the box can be
// clicked.
void CSolidWnd::EndGesture(bool store) {
    if (store)
        gestures_->Release();
    else
        gestures_->Cancel();
    captured_ = false;
    if (HasCapture()) ReleaseMouse();
    // The objects the record points at may have gone with the gesture (a refused host move).
    hit_.Reset();
    if (!gestureRefusal_.empty()) {
        // The text is taken and cleared before the box is shown, because the box runs its own
        // event loop and another EndGesture during it would repeat the message.
        const wxString text = wxString::FromUTF8(gestureRefusal_.c_str());
        gestureRefusal_.clear();
        ShowMessageBox(this, text, wxEmptyString, wxOK | wxICON_INFORMATION);
    }
}

// False lets OnKeyDown go on with Escape, which in mode 3 then raises the exit question.
bool CSolidWnd::CancelGesture() {
    if (WorkMode() != 1 || !gestures_->Active()) return false;
    EndGesture(false);
    return true;
}

irr::core::line3df CSolidWnd::GestureRay(int x, int y) {
    const wxSize size = FrameSize();
    return engine_.RayAt(x, y, unsigned(size.x), unsigned(size.y));
}

void CSolidWnd::UpdateHoverCursor(int x, int y) {
    // A local record is used so that moving the pointer does not overwrite hit_, which holds the
    // pick of the last press, menu or drop.
    SHitRecord hover;
    const wxSize size = FrameSize();
    engine_.Pick(x, y, unsigned(size.x), unsigned(size.y), hover);
    const EHoverCursor kind = CGestureController::HoverCursor(hover, selectedCandyType_);
    if (kind == hoverCursor_) return;
    hoverCursor_ = kind;
    SetCursor(kind == EHoverCursor::Move ? wxCursor(wxCURSOR_SIZING)
                                         : kind == EHoverCursor::Paint ? wxCursor(wxCURSOR_PAINT_BRUSH) : wxNullCursor);
}

void CSolidWnd::DrawMeasurement(wxDC& dc) {
    const SMeasurement measurement = gestures_->Measurement();
    if (!measurement.Shown()) return;
    wxWindow* dialog = GetParent() ? GetParent() : this;
    dc.SetFont(dialog->GetFont());
    const wxString text = wxString::FromUTF8(measurement.text.c_str());
    const wxSize extent = dc.GetTextExtent(text);
    const wxSize client = FrameSize();
    // Beside the cursor, below and right of it, kept inside the view.
    int x = gestures_->CursorX() + 16, y = gestures_->CursorY() + 16;
    // The label flips to the other side of the cursor when it would not fit. With a view 800 wide,
    // text 100 wide and the cursor at 750, x starts at 766; 766 + 108 passes 800, so x becomes
    // 634.
    if (x + extent.x + 8 > client.x) x = gestures_->CursorX() - extent.x - 16;
    if (y + extent.y + 6 > client.y) y = gestures_->CursorY() - extent.y - 16;
    // A pointer dragged out of the view (past the ceiling's edge, say) keeps the label at the
    // view's nearest edge rather than out of sight.
    x = std::max(4, std::min(x, client.x - extent.x - 4));
    // The limits 4 and 3 equal the box's padding, so its border stays inside. With a view 600
    // high, text 20 high and the cursor at 700, y flips to 664 and is then held at 577; the box
    // spans 574 to 600. The outer max wins for text larger than the view, which keeps its top left
    // in sight.
    y = std::max(3, std::min(y, client.y - extent.y - 3));
    dc.SetPen(wxPen(wxColour(60, 60, 60)));
    dc.SetBrush(wxBrush(wxColour(255, 255, 225)));
    dc.DrawRectangle(x - 4, y - 3, extent.x + 8, extent.y + 6);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(text, x, y);
}

void CSolidWnd::OnMotion(wxMouseEvent& event) {
    if (!engine_.Started()) return event.Skip();
    const wxSize size = FrameSize();
    // A pan takes the motion before a rotation does, and the event ends here even when the camera
    // did not move.
    if (WorkMode() == 2 && engine_.Panning()) {
        if (engine_.PanDrag(event.GetX(), event.GetY(), size.x, size.y)) DrawFrame();
        return;
    }
    if (WorkMode() == 2 && engine_.Globe().Rotating()) {
        // The capture delivers moves from outside the view too, so this test is needed to end the
        // rotation at the edge.
        if (!wxRect(size).Contains(event.GetPosition())) {
            EndGlobeDrag();
            return;
        }
        if (engine_.GlobeDrag(event.GetX(), event.GetY(), size.x, size.y)) DrawFrame();
        return;
    }
    if (WorkMode() == 1) {
        if (!gestures_->Active()) return UpdateHoverCursor(event.GetX(), event.GetY());
        // If Move redraws through GestureRedraw, the label was painted with that frame and no
        // extra refresh is needed.
        const unsigned frames = renderedFrames_;
        gestures_->Move(event.GetX(), event.GetY());
        // The measurement follows the cursor; the last frame is shown again without a new one.
        if (renderedFrames_ == frames && gestures_->Measurement().Shown()) Refresh(false);
        return;
    }
    if (WorkMode() == 3 && !exitPromptShowing_) {
        // The look is measured from the view's centre: in an 800 by 600 view a pointer at (410,
        // 295) gives dx 10 and dy -5. Warping back to the centre afterwards lets the eye turn on
        // without the pointer reaching a screen edge.
        const int dx = event.GetX() - size.x / 2;
        const int dy = event.GetY() - size.y / 2;
        // The recentring warp itself comes back as a move onto the centre.
        if (dx == 0 && dy == 0) return;
        engine_.WalkLook(dx, dy);
        WarpPointer(size.x / 2, size.y / 2);
        DrawFrame();
        return;
    }
    event.Skip();
}

void CSolidWnd::OnWheel(wxMouseEvent& event) {
    if (WorkMode() != 2 || !engine_.Started()) return event.Skip();
    // Control asks for proportional zoom even when the preference is off.
    const bool proportional = event.ControlDown() || CurrentDisplayPrefs().proportionalZoom;
    if (engine_.Zoom(event.GetWheelRotation(), proportional)) DrawFrame();
}

void CSolidWnd::OnMiddleDown(wxMouseEvent& event) {
    // A pan cannot begin during a rotation, so a middle press does not disturb the left button's
    // drag.
    if (WorkMode() != 2 || !engine_.Started() || engine_.Globe().Rotating()) return event.Skip();
    engine_.PanPress(event.GetX(), event.GetY());
    captured_ = true;
    if (!HasCapture()) CaptureMouse();
    SetFocus();
}

void CSolidWnd::OnMiddleUp(wxMouseEvent& event) {
    // Tests for the pan and not for the mode, so a pan still ends if the mode changed while the
    // button was down.
    if (!engine_.Panning()) return event.Skip();
    EndPan();
}

void CSolidWnd::EndPan() {
    engine_.PanRelease();
    captured_ = false;
    if (HasCapture()) ReleaseMouse();
}

void CSolidWnd::ResetView() {
    // A pan left running would go on from its old press point and move the fresh view at the next
    // motion.
    if (engine_.Panning()) EndPan();
    if (engine_.ResetView()) DrawFrame();
}

// Home is taken in any mode; the digits only in mode 2. Returning false lets the key go on, so a
// digit in mode 3 reaches the exit question.
bool CSolidWnd::ViewKey(int keyCode) {
    if (keyCode == WXK_HOME || keyCode == WXK_NUMPAD_HOME) {
        ResetView();
        return true;
    }
    if (WorkMode() != 2) return false;
    int preset = 0;
    // The digit's distance from zero is the preset: '2' - '0' gives 2, and the keypad line below
    // works alike. Zero means no preset key.
    if (keyCode >= '1' && keyCode <= '3') preset = keyCode - '0';
    if (keyCode >= WXK_NUMPAD1 && keyCode <= WXK_NUMPAD3) preset = keyCode - WXK_NUMPAD0;
    if (!preset || engine_.Globe().Rotating()) return false;
    engine_.GlobePreset(preset);
    DrawFrame();
    return true;
}

void CSolidWnd::OnKeyDown(wxKeyEvent& event) {
    // Escape is tried first, so that during a drag it cancels the drag and does nothing else.
    if (event.GetKeyCode() == WXK_ESCAPE && CancelGesture()) return;
    if (WorkMode() == 1 && engine_.Started() && !gestures_->Active() && event.GetKeyCode() == WXK_DELETE) {
        commands_.DeleteHighlightedFacility();
        return;
    }
    // Keys with a modifier are left out, so Ctrl+1 stays available as a shortcut.
    if (engine_.Started() && !gestures_->Active() && !event.HasAnyModifiers() && ViewKey(event.GetKeyCode())) return;
    if (WorkMode() != 3 || !engine_.Started()) return event.Skip();
    // Must precede the switch: the owner gets Ctrl+S before S counts as a step back. A combination
    // the owner declines is still handled below as the plain key.
    if (event.ControlDown() && owner_.OwnerShortcut(event.GetKeyCode(), true, event.ShiftDown())) return;
    switch (event.GetKeyCode()) {
    case WXK_UP:
    case 'W':
        engine_.WalkArrow(CWalkCamera::ARROW_UP);
        break;
    case WXK_DOWN:
    case 'S':
        engine_.WalkArrow(CWalkCamera::ARROW_DOWN);
        break;
    case WXK_LEFT:
    case 'A':
        engine_.WalkArrow(CWalkCamera::ARROW_LEFT);
        break;
    case WXK_RIGHT:
    case 'D':
        engine_.WalkArrow(CWalkCamera::ARROW_RIGHT);
        break;
    // A modifier on its own is the start of a shortcut (Ctrl+Z undoes in every mode), not a key
    // that asks to leave.
    case WXK_CONTROL:
    case WXK_SHIFT:
    case WXK_ALT:
        return;
    default:
        RaiseExitPrompt();
        return;
    }
    DrawFrame();
}

void CSolidWnd::OnKillFocus(wxFocusEvent& event) {
    event.Skip();
    // The question is asked once the focus change is over, not from inside it.
    if (WorkMode() == 3 && !exitPromptShowing_) {
        // The state is tested again when the call runs, since by then the mode may have changed,
        // the question may be up or the focus may be back.
        CallAfter([this] {
            if (WorkMode() == 3 && !exitPromptShowing_ && !HasFocus()) RaiseExitPrompt();
        });
    }
}

void CSolidWnd::OnSetCursor(wxSetCursorEvent& event) {
    // The cursor stays hidden while the mouse turns the eye.
    if (WorkMode() == 3 && !exitPromptShowing_) {
        event.SetCursor(wxCursor(wxCURSOR_BLANK));
        return;
    }
    event.Skip();
}

void CSolidWnd::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // The capture is already gone here, so ReleaseMouse must not be called; this is why
    // EndGesture, EndGlobeDrag and EndPan are not used.
    captured_ = false;
    // Another window took the pointer: the gesture ends as at a release.
    if (gestures_->Active()) {
        gestures_->Release();
        hit_.Reset();
    }
    if (engine_.Globe().Rotating()) engine_.GlobeRelease();
    engine_.PanRelease();
}

void CSolidWnd::OnDestroy(wxWindowDestroyEvent& event) {
    // Destroy events travel up from child windows, so without this test the end of a child would
    // stop the engine.
    if (event.GetEventObject() == this) {
        StopEngine();
        engine_.ReleaseEngineCaches();
    }
    event.Skip();
}

void CSolidWnd::EndGlobeDrag() {
    captured_ = false;
    if (HasCapture()) ReleaseMouse();
    engine_.GlobeRelease();
}

// Centring the pointer makes the first motion offset zero, so the view does not jump on entry. The
// focus is needed for the walking keys, and its loss is what brings up the exit question.
void CSolidWnd::EnterWalkCapture() {
    if (!HasCapture()) CaptureMouse();
    captured_ = true;
    SetFocus();
    const wxSize size = FrameSize();
    WarpPointer(size.x / 2, size.y / 2);
    SetCursor(wxCursor(wxCURSOR_BLANK));
}

// StopEngine calls this in every mode, so it also gives back a capture held by a gesture or a
// globe drag.
void CSolidWnd::LeaveWalkCapture() {
    SetCursor(wxNullCursor);
    if (HasCapture()) ReleaseMouse();
    captured_ = false;
}

void CSolidWnd::RaiseExitPrompt() {
    if (exitPromptShowing_) return;
    // Set before the box opens, because the box takes the focus and OnKillFocus would otherwise
    // ask again. While it is set, the mouse does not turn the eye and the cursor is not hidden.
    exitPromptShowing_ = true;
    LeaveWalkCapture();
    const int answer = ShowMessageBox(this, kExitQuestion, wxEmptyString, wxYES_NO | wxICON_QUESTION);
    if (answer == wxYES) {
        owner_.SwitchToDesignAfterPrompt();
        engine_.SetWorkModeValue(1);
    } else if (WorkMode() == 3) {
        EnterWalkCapture();
    }
    exitPromptShowing_ = false;
}

// ---- Picking ---------------------------------------------------------------------------------

bool CSolidWnd::Pick(int x, int y) {
    const wxSize size = FrameSize();
    return engine_.Pick(x, y, unsigned(size.x), unsigned(size.y), hit_);
}

// ---- Context menu ----------------------------------------------------------------------------

void CSolidWnd::OnRightUp(wxMouseEvent& event) {
    if (!engine_.Started()) return event.Skip();
    // The keyboard follows the object the menu was shown for (Delete deletes it).
    SetFocus();
    ShowContextMenu(event.GetPosition());
}

CSolidFacility* CSolidWnd::HighlightedFacility() const {
    return gestures_->Highlighted();
}

void CSolidWnd::ClearHighlight() {
    gestures_->ClearHighlight();
}

void CSolidWnd::ShowContextMenu(const wxPoint& clientPoint) {
    // The popup runs its own event loop, in which another right click could arrive.
    if (menuShowing_) return;
    menuShowing_ = true;
    Pick(clientPoint.x, clientPoint.y);
    if (hit_.facility && hit_.hitFacility && !gestures_->Active()) {
        CSolidFacility& facility = *hit_.hitFacility;
        auto* cloak = static_cast<CCubicCloakSceneNode*>(facility.cloakNode);
        if (gestures_->Highlighted() != &facility) {
            gestures_->ClearHighlight();
            // Has to be read before Highlight, after which the cloak can be picked.
            const bool wasHidden = cloak && !cloak->isVisible();
            gestures_->Highlight(facility, -1);
            if (wasHidden) {
                // The face under the cursor is found on the shown cloak.
                DrawFrame();
                Pick(clientPoint.x, clientPoint.y);
            }
        }
        // The second pick may have changed hit_, but facility still refers to the object of the
        // first. Only 0 to 5, the six faces of the box, are stored.
        if (cloak && hit_.chosenFace >= 0 && hit_.chosenFace <= 5) {
            cloak->ChosenFace = hit_.chosenFace;
            DrawFrame();
        }
    }
    // Planned after the highlight is settled, since the plan depends on the highlighted facility.
    const SContextMenuPlan plan =
        PlanContextMenu(hit_, ShowWholeRoom(), CurrentDisplayPrefs().simpleLighting, HighlightedFacility());
    std::unique_ptr<wxMenu> menu = CreateContextPopup(plan.popup);
    int chosen = wxID_NONE;
    if (menu) {
        // Items are removed before others are grayed. FindItem passes over a command this popup
        // lacks; Enable has no such test, so plan.grayed must name items that are still there.
        for (int command : plan.removed)
            if (wxMenuItem* item = menu->FindItem(MenuItemId(command))) menu->Destroy(item);
        for (int command : plan.grayed) menu->Enable(MenuItemId(command), false);
        commands_.SetMenuHit(hit_);
        chosen = ShowPopupMenu(*this, *menu, clientPoint);
    }
    // Cleared before the command runs, so a context menu can open again while the command is at
    // work. Without a popup or a choice, chosen stays wxID_NONE and nothing runs.
    menuShowing_ = false;
    // The command comes once the menu has closed, on the hit of the menu's pick.
    if (chosen != wxID_NONE) commands_.Execute(CommandOfMenuItem(chosen));
}

// ---- Catalog drops ---------------------------------------------------------------------------

void CSolidWnd::DropFacility(const wxPoint& screenPoint, CFacilityType& type) {
    DropFacility(screenPoint, type, wxGetKeyState(WXK_SHIFT));
}

bool CSolidWnd::PickFacilityDrop(const wxPoint& screenPoint) {
    const wxPoint client = ScreenToClient(screenPoint);
    // The hit is emptied so that a caller cannot act on the object of an earlier pick.
    if (!wxRect(GetClientSize()).Contains(client)) {
        hit_.Reset();
        return false;
    }
    return Pick(client.x, client.y);
}

void CSolidWnd::PickCandyDrop(const wxPoint& screenPoint, const wxSize& dragImageSize) {
    // A release away from the view (back over the catalog, say) places nothing: the ray through
    // a point outside the frame would still find the ceiling somewhere.
    if (!wxRect(GetClientSize()).Contains(ScreenToClient(screenPoint))) {
        hit_.Reset();
        return;
    }
    // The drop point is the middle of the drag picture; the product's corner lies at the
    // picture's.
    const wxPoint corner(screenPoint.x - dragImageSize.GetWidth() / 2, screenPoint.y - dragImageSize.GetHeight() / 2);
    const wxPoint client = ScreenToClient(corner);
    Pick(client.x, client.y);
}

// The eye is taken from the pick view at the same frame size as Pick uses, so it matches the ray
// that filled hit_.
SFacilityDrop CSolidWnd::FacilityDropSettings(bool shiftDown) {
    SFacilityDrop drop;
    drop.scene = engine_.SceneManager();
    drop.simpleLighting = CurrentDisplayPrefs().simpleLighting;
    drop.shiftDown = shiftDown;
    const wxSize size = FrameSize();
    drop.eye = engine_.PickView(unsigned(size.x), unsigned(size.y)).eye;
    drop.messageParent = this;
    return drop;
}

void CSolidWnd::DropFacility(const wxPoint& screenPoint, CFacilityType& type, bool shiftDown) {
    if (!engine_.Started()) return;
    // The preview goes before the pick, so the ray meets the design without it. A drop that places
    // nothing must still redraw if a preview was showing, or it would stay in the picture.
    const bool previewed = preview_.Clear();
    if (PickFacilityDrop(screenPoint) &&
        DropFacilityOnHit(Design(), hit_, type, FacilityDropSettings(shiftDown)) == DROP_PLACED) {
        DrawFrame();
    } else if (previewed) {
        DrawFrame();
    }
}

void CSolidWnd::DropCandy(const wxPoint& screenPoint, CCandyType& type, const wxSize& dragImageSize) {
    if (!engine_.Started()) return;
    const bool previewed = preview_.Clear();
    PickCandyDrop(screenPoint, dragImageSize);
    // The drop must stand on the left of the test: with previewed first, a shown preview would
    // short-circuit it and nothing would be placed.
    if (DropCandyOnHit(Design(), hit_, type) || previewed) DrawFrame();
}

void CSolidWnd::PreviewCandyDrop(const wxPoint& screenPoint, CCandyType& type, const wxSize& dragImageSize) {
    if (!engine_.Started()) return;
    PickCandyDrop(screenPoint, dragImageSize);
    if (preview_.ShowCandy(hit_, type)) DrawFrame();
}

void CSolidWnd::PreviewFacilityDrop(const wxPoint& screenPoint, CFacilityType& type) {
    if (!engine_.Started()) return;
    bool changed = false;
    // The preview passes false for Shift whatever the key's state. A point outside the view or a
    // pick that hits nothing removes the preview.
    if (PickFacilityDrop(screenPoint))
        changed = preview_.ShowFacility(hit_, type, FacilityDropSettings(false), *engine_.SceneManager());
    else
        changed = preview_.Clear();
    if (changed) DrawFrame();
}

void CSolidWnd::ClearDropPreview() {
    if (preview_.Clear()) DrawFrame();
}
