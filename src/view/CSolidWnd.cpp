#include "CSolidWnd.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include "CCubicCloakSceneNode.h"
#include "CatalogDrop.h"
#include "ContextMenu134.h"
#include "SDisplayPrefs.h"
#include "COffscreenFrame.h"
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

CSolidWnd::CSolidWnd(IViewOwner& owner, CSolidDesign& design)
    : owner_(owner), engine_(design), commands_(design, owner, *this), preview_(design) {}

CSolidWnd::~CSolidWnd() {
    StopEngine();
    engine_.ReleaseEngineCaches();
}

bool CSolidWnd::Create(wxWindow* parent, const wxPoint& pos, const wxSize& size) {
    // The engine's picture covers the whole client area; wx must not clear it first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    return wxWindow::Create(parent, kViewId, pos, size, wxBORDER_SIMPLE | wxWANTS_CHARS, "Irrlicht");
}

wxSize CSolidWnd::FrameSize() const {
    const wxSize size = GetClientSize();
    return wxSize(size.x > 0 ? size.x : 1, size.y > 0 ? size.y : 1);
}

void CSolidWnd::StartEngine(int workMode, int lastViewMode, bool showWholeRoom) {
    if (engine_.Started()) StopEngine();
    const wxSize size = FrameSize();
    if (!engine_.Start(workMode, lastViewMode, showWholeRoom, size.x, size.y)) return;
    if (workMode == 1) DrawFrame();
    SetWorkMode(workMode);
}

void CSolidWnd::StopEngine() {
    if (!engine_.Started()) return;
    // The cloaks go with the scene; the next start shows none.
    highlighted_ = nullptr;
    preview_.Clear();
    CSolidDesign& design = engine_.Design();
    if (!design.viewState) design.viewState = std::make_unique<SViewState>();
    SaveViewState(*design.viewState);
    LeaveWalkCapture();
    // A start normally follows (a new size): the facility textures and meshes and the ceiling
    // textures stay in the device for it. They go with the window.
    engine_.Stop(true);
}

void CSolidWnd::SaveViewState(SViewState& state) const {
    state.workMode = owner_.OwnerWorkMode();
    state.lastViewMode = owner_.OwnerLastViewingMode();
    state.showWholeRoom = owner_.OwnerShowWholeRoom();
    const wxSize size = GetClientSize();
    state.pictureWidth = size.x;
    state.pictureHeight = size.y;
    engine_.SaveViewState(state);
}

void CSolidWnd::DrawFrame() {
    if (!RenderFrame()) return;
    if (IsShownOnScreen()) {
        Refresh(false);
        Update();
    }
}

bool CSolidWnd::RenderFrame() {
    const wxSize size = FrameSize();
    if (!engine_.Render(size.x, size.y)) return false;
    ++renderedFrames_;
    return true;
}

void CSolidWnd::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = FrameSize();
    const COffscreenFrame* frame = engine_.Frame();
    // A paint with nothing current to show (first paint, or a size the last frame does not fit).
    if (frame && (frame->Rgb().empty() || frame->Width() != unsigned(size.x) || frame->Height() != unsigned(size.y))) {
        RenderFrame();
        frame = engine_.Frame();
    }
    if (!frame || frame->Rgb().empty()) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        return;
    }
    dc.DrawBitmap(FrameBitmap(), 0, 0);
    ++presentedFrames_;
}

const wxBitmap& CSolidWnd::FrameBitmap() {
    // The window is exposed several times as it opens; each shows the same picture.
    const COffscreenFrame* frame = engine_.Frame();
    const unsigned picture = frame ? frame->PictureId() : 0;
    if (!frameBitmap_.IsOk() || picture != frameBitmapPicture_) {
        frameBitmap_ = wxBitmap(LastFrame());
        frameBitmapPicture_ = picture;
    }
    return frameBitmap_;
}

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

void CSolidWnd::SetWorkMode(int mode) {
    if (engine_.WorkMode() == 3 && mode != 3) LeaveWalkCapture();
    engine_.SetWorkModeValue(mode);
    if (!engine_.Started() || (mode != 2 && mode != 3)) return;
    if (mode == 3) EnterWalkCapture();
    engine_.ActivateMode(mode);
    DrawFrame();
}

void CSolidWnd::SetWorkModeValue(int mode) {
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
        if (!HasCapture()) CaptureMouse();
        SetFocus();
    } else if (WorkMode() == 3) {
        RaiseExitPrompt();
    } else {
        event.Skip();
    }
}

void CSolidWnd::OnLeftUp(wxMouseEvent& event) {
    if (WorkMode() == 2 && engine_.Globe().Rotating()) {
        EndGlobeDrag();
        return;
    }
    event.Skip();
}

void CSolidWnd::OnMotion(wxMouseEvent& event) {
    if (!engine_.Started()) return event.Skip();
    const wxSize size = FrameSize();
    if (WorkMode() == 2 && engine_.Globe().Rotating()) {
        if (!wxRect(size).Contains(event.GetPosition())) {
            EndGlobeDrag();
            return;
        }
        if (engine_.GlobeDrag(event.GetX(), event.GetY(), size.x, size.y)) DrawFrame();
        return;
    }
    if (WorkMode() == 3 && !exitPromptShowing_) {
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
    if (engine_.Zoom(event.GetWheelRotation())) DrawFrame();
}

void CSolidWnd::OnKeyDown(wxKeyEvent& event) {
    if (WorkMode() == 1 && engine_.Started() && event.GetKeyCode() == WXK_DELETE) {
        commands_.DeleteHighlightedFacility();
        return;
    }
    if (WorkMode() != 3 || !engine_.Started()) return event.Skip();
    switch (event.GetKeyCode()) {
    case WXK_UP:
        engine_.WalkArrow(CWalkCamera::ARROW_UP);
        break;
    case WXK_DOWN:
        engine_.WalkArrow(CWalkCamera::ARROW_DOWN);
        break;
    case WXK_LEFT:
        engine_.WalkArrow(CWalkCamera::ARROW_LEFT);
        break;
    case WXK_RIGHT:
        engine_.WalkArrow(CWalkCamera::ARROW_RIGHT);
        break;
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
    captured_ = false;
    if (engine_.Globe().Rotating()) engine_.GlobeRelease();
}

void CSolidWnd::OnDestroy(wxWindowDestroyEvent& event) {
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

void CSolidWnd::ClearHighlight() {
    highlighted_ = nullptr;
}

void CSolidWnd::HighlightFacility(CSolidFacility& facility, int face) {
    highlighted_ = &facility;
    if (auto* cloak = static_cast<CCubicCloakSceneNode*>(facility.cloakNode)) {
        cloak->ChosenFace = face;
        cloak->setVisible(true);
    }
}

void CSolidWnd::ShowContextMenu(const wxPoint& clientPoint) {
    if (menuShowing_) return;
    menuShowing_ = true;
    Pick(clientPoint.x, clientPoint.y);
    if (hit_.facility && hit_.hitFacility) {
        CSolidFacility& facility = *hit_.hitFacility;
        auto* cloak = static_cast<CCubicCloakSceneNode*>(facility.cloakNode);
        if (highlighted_ != &facility) {
            if (highlighted_) {
                if (auto* old = static_cast<CCubicCloakSceneNode*>(highlighted_->cloakNode)) {
                    old->ChosenFace = -1;
                    old->setVisible(false);
                }
            }
            highlighted_ = &facility;
            if (cloak && !cloak->isVisible()) {
                // The face under the cursor is found on the shown cloak.
                cloak->setVisible(true);
                DrawFrame();
                Pick(clientPoint.x, clientPoint.y);
            }
        }
        if (cloak && hit_.chosenFace >= 0 && hit_.chosenFace <= 5) {
            cloak->ChosenFace = hit_.chosenFace;
            DrawFrame();
        }
    }
    const SContextMenuPlan plan =
        PlanContextMenu(hit_, ShowWholeRoom(), CurrentDisplayPrefs().simpleLighting, highlighted_);
    std::unique_ptr<wxMenu> menu = CreateContextPopup(plan.popup);
    int chosen = wxID_NONE;
    if (menu) {
        for (int command : plan.removed)
            if (wxMenuItem* item = menu->FindItem(MenuItemId(command))) menu->Destroy(item);
        for (int command : plan.grayed) menu->Enable(MenuItemId(command), false);
        commands_.SetMenuHit(hit_);
        chosen = ShowPopupMenu(*this, *menu, clientPoint);
    }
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
    if (!wxRect(GetClientSize()).Contains(client)) {
        hit_.Reset();
        return false;
    }
    return Pick(client.x, client.y);
}

void CSolidWnd::PickCandyDrop(const wxPoint& screenPoint, const wxSize& dragImageSize) {
    // The drop point is the middle of the drag picture; the product's corner lies at the
    // picture's.
    const wxPoint corner(screenPoint.x - dragImageSize.GetWidth() / 2, screenPoint.y - dragImageSize.GetHeight() / 2);
    const wxPoint client = ScreenToClient(corner);
    Pick(client.x, client.y);
}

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
    if (PickFacilityDrop(screenPoint))
        changed = preview_.ShowFacility(hit_, type, FacilityDropSettings(false), *engine_.SceneManager());
    else
        changed = preview_.Clear();
    if (changed) DrawFrame();
}

void CSolidWnd::ClearDropPreview() {
    if (preview_.Clear()) DrawFrame();
}
