/*
 * Holds at most one drag, chosen by Press from the hit record, and passes later input to it.
 * Objects can vanish between two events, so the drag is tested with Valid before it is used and
 * the highlight is read through Highlighted. Release and Cancel both end the drag and ask the view
 * for a frame; Abandon ends it without one.
 */
#include "CGestureController.h"

#include "CCubicCloakSceneNode.h"
#include "CFacilityDrag.h"
#include "CHostDrag.h"
#include "COpeningDrag.h"
#include "CPaintDrag.h"
#include "CSolidDesign.h"

using namespace irr;

CGestureController::CGestureController(CSolidDesign& design, IGestureView& view)
    : context_{design, view} {}

CGestureController::~CGestureController() = default;

CSolidFacility* CGestureController::Highlighted() const {
    return context_.design.Holds(highlighted_) ? highlighted_.object : nullptr;
}

void CGestureController::ClearHighlight() {
    if (CSolidFacility* facility = Highlighted()) {
        if (auto* cloak = static_cast<CCubicCloakSceneNode*>(facility->cloakNode)) {
            cloak->ChosenFace = -1;
            cloak->setVisible(false);
        }
    }
    // Reset even when the facility is gone and there was no cloak to hide.
    highlighted_ = SKeptObject<CSolidFacility>();
}

// Replaces the remembered facility without hiding the former one's cloak; Press calls
// ClearHighlight first when the facility differs.
void CGestureController::Highlight(CSolidFacility& facility, int face) {
    highlighted_ = SKeptObject<CSolidFacility>(&facility);
    if (auto* cloak = static_cast<CCubicCloakSceneNode*>(facility.cloakNode)) {
        cloak->setVisible(true);
        cloak->ChosenFace = face;
    }
}

bool CGestureController::Press(int x, int y, const SHitRecord& hit, CCandyType* selectedType,
                               scene::ISceneManager& scene) {
    // A press during a drag stores that drag and is used up by it: nothing new starts, whatever
    // was hit.
    if (drag_) {
        Release();
        return false;
    }
    cursorX_ = x;
    cursorY_ = y;
    CSolidDesign& design = context_.design;
    // Pressing the highlighted facility again keeps its highlight; a hit on anything else, or on
    // nothing, drops it.
    const bool highlightGoes = Highlighted() && !(hit.facility && hit.hitFacility == highlighted_.object);
    if (highlightGoes) ClearHighlight();
    // The first matching flag decides. Objects named by the hit are looked up in the design before
    // a drag is built on them, and a ceiling hit without a known host falls through to painting if
    // a type is selected.
    if (hit.ceiling) {
        CRoofDesign* top = design.TopDesign();
        if (hit.ceilingHost && top && top->HasHost(hit.ceilingHost))
            drag_ = std::make_unique<CHostDrag>(context_, *hit.ceilingHost, hit.ceilingPlanPoint);
        else if (selectedType && top)
            drag_ = std::make_unique<CPaintDrag>(context_, *top, *selectedType, hit.ceilingColumn, hit.ceilingRow);
    } else if (hit.wall) {
        // The grab height is flipped to count down from the wall's top: height 2800 and
        // wallPoint.Y 2000 give 800.
        if (hit.flatFacility && design.HasFlatFacility(hit.flatFacility) && hit.hitWall)
            drag_ = std::make_unique<COpeningDrag>(context_, *hit.flatFacility,
                                                   RPoint{hit.wallPoint.X, hit.hitWall->height - hit.wallPoint.Y});
    } else if (hit.facility && design.HasFacility(hit.hitFacility)) {
        Highlight(*hit.hitFacility, hit.chosenFace);
        drag_ = std::make_unique<CFacilityDrag>(context_, *hit.hitFacility, hit.chosenFace, scene, hit.facilityPoint);
    } else if (hit.light && design.HasLight(hit.hitLight)) {
        CSolidLight& light = *hit.hitLight;
        CRoofDesign* top = design.TopDesign();
        // A light whose host is in the top design is dragged through that host; any other light
        // moves by itself.
        if (light.host && top && top->HasHost(light.host) && design.roomNode)
            drag_ = std::make_unique<CHostDrag>(context_, *light.host, scene, *design.roomNode, hit.lightPoint);
        else
            drag_ = std::make_unique<CFacilityDrag>(context_, light, scene, hit.lightPoint);
    }
    if (drag_) drag_->SetPressPoint(x, y);
    // A highlight that went needs a frame even when no drag started.
    if (drag_ || highlightGoes) context_.view.GestureRedraw();
    return drag_ != nullptr;
}

bool CGestureController::CheckValid() {
    if (!drag_) return false;
    if (drag_->Valid()) return true;
    // Dropped without Release or Cancel, as both would work on the lost object.
    drag_.reset();
    return false;
}

void CGestureController::Move(int x, int y) {
    if (!CheckValid()) return;
    cursorX_ = x;
    cursorY_ = y;
    if (drag_->MoveTo(x, y)) context_.view.GestureRedraw();
}

void CGestureController::Release() {
    if (!CheckValid()) return;
    // drag_ is emptied first, so Active is already false while the drag stores its result, and the
    // drag is destroyed before the view is asked to redraw.
    std::unique_ptr<CDragState> drag = std::move(drag_);
    drag->Release();
    drag.reset();
    context_.view.GestureRedraw();
}

void CGestureController::Cancel() {
    if (!CheckValid()) return;
    std::unique_ptr<CDragState> drag = std::move(drag_);
    drag->Cancel();
    drag.reset();
    context_.view.GestureRedraw();
}

void CGestureController::Abandon() {
    if (CheckValid()) {
        drag_->Cancel();
        drag_.reset();
    }
    ClearHighlight();
}

SMeasurement CGestureController::Measurement() const {
    // Being const, this cannot drop an invalid drag as CheckValid does, so it returns an empty
    // measurement instead.
    return drag_ && drag_->Valid() ? drag_->Measure() : SMeasurement{};
}

// Tests the flags in the same order as Press but reads only the record, without asking the design
// whether the objects still exist.
EHoverCursor CGestureController::HoverCursor(const SHitRecord& hit, const CCandyType* selectedType) {
    if (hit.ceiling) {
        if (hit.ceilingHost) return EHoverCursor::Move;
        return selectedType ? EHoverCursor::Paint : EHoverCursor::Arrow;
    }
    if (hit.wall) return hit.flatFacility ? EHoverCursor::Move : EHoverCursor::Arrow;
    if (hit.facility || hit.light) return EHoverCursor::Move;
    return EHoverCursor::Arrow;
}
