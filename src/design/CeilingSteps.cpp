/*
 * Undoes and redoes moves, turns, drops and deletions of ceiling appliances, and names paint
 * steps. CHost is the appliance, while HostCall speaks to the host application, whose answers can
 * remove an appliance or give it a new key. A deleted appliance stays alive inside its presence
 * step, so pointers to it remain good while that step holds it. Its light's position is recorded
 * separately and written back after the appliance's own place or turn.
 */
#include "CeilingSteps.h"

#include <cstdio>
#include "CCandyType.h"
#include "CSolidDesign.h"
#include "HostCalls.h"
#include "RoofImagePainter.h"

namespace {

void Repaint(CRoofDesign& ceiling, const SIntRect& pixels) {
    if (!ceiling.roofImage.IsEmpty() && !pixels.IsEmpty()) RepaintRoofImage(ceiling, pixels);
}

void PlaceLight(CSolidDesign& design, CHost& host, const SLightSpot& spot) {
    // A spot recorded without a light, or a light that has gone since, leaves nothing to place.
    if (!spot.kept || !host.light) return;
    host.light->light.Position = spot.position;
    if (design.sceneHooks) design.sceneHooks->LightMoved(*host.light);
}

}  // namespace

SLightSpot LightSpotOf(const CHost& host) {
    SLightSpot spot;
    if (host.light) {
        spot.kept = true;
        spot.position = host.light->light.Position;
    }
    return spot;
}

void HostReportedPoint(const CHost& host, double& x, double& y) {
    const CRoofDesign& ceiling = *host.design;
    // x and y carry one of two things: plan coordinates shifted by the corner of the aligned
    // bounds, or the host's cell numbers.
    if (host.IsPlacedFreely()) {
        const RPoint plan = ceiling.ToPlan({host.placedRect.left, host.placedRect.top});
        x = plan.x + ceiling.alignedBounds.left;
        y = plan.y + ceiling.alignedBounds.top;
    } else {
        x = ceiling.HostColumn(host.column);
        y = ceiling.HostRow(host.row);
    }
}

// ---- Move ---------------------------------------------------------------------------------

CHostMoveStep::CHostMoveStep(CSolidDesign& design, CHost& host, const SHostPlace& before,
                             const SLightSpot& lightBefore, double dx, double dy)
    : design_(&design), host_(&host), before_(before), after_(host.Place()), lightBefore_(lightBefore),
      lightAfter_(LightSpotOf(host)), dx_(dx), dy_(dy) {}

// Adds an empty record for the caller to fill. The reference stays good when laid_ grows, because
// the vector holds pointers.
CTileChange& CHostMoveStep::LaidTiles() {
    laid_.push_back(std::make_unique<CTileChange>(*host_->design));
    return *laid_.back();
}

std::string CHostMoveStep::UndoBlocked() const {
    // Undo does not check this itself, so it has to be asked first.
    for (const auto& laid : laid_)
        if (std::string why = laid->UndoBlocked(); !why.empty()) return why;
    return {};
}

std::size_t CHostMoveStep::Bytes() const {
    std::size_t bytes = sizeof(*this) + laid_.capacity() * sizeof(laid_[0]);
    for (const auto& laid : laid_) bytes += laid->Bytes();
    return bytes;
}

bool CHostMoveStep::MoveTo(const SHostPlace& place, const SLightSpot& light, double dx, double dy) {
    Repaint(*host_->design, host_->RestorePlace(place));
    PlaceLight(*design_, *host_, light);
    // The host's non-zero answer removes the appliance, as after the drag itself.
    if (HostCall::MoveHost(host_->key, dx, dy) == 0) return true;
    // Redo sees the false and leaves its tiles unlaid.
    design_->DeleteHost(host_);
    return false;
}

bool CHostMoveStep::Undo() {
    // The panels laid after the move go first, newest first, before the appliance returns. Offsets
    // of 3 and 0 are then sent as -3 and 0, where plain negation would give -0.0.
    for (auto laid = laid_.rbegin(); laid != laid_.rend(); ++laid) (*laid)->Undo();
    // The opposite offsets (a plain 0 where there was no move along an axis).
    return MoveTo(before_, lightBefore_, dx_ != 0 ? -dx_ : 0, dy_ != 0 ? -dy_ : 0);
}

bool CHostMoveStep::Redo() {
    if (!MoveTo(after_, lightAfter_, dx_, dy_)) return false;
    for (const auto& laid : laid_) laid->Redo();
    return true;
}

// ---- Presence (drop, delete) ----------------------------------------------------------------

CHostPresenceStep::CHostPresenceStep(CSolidDesign& design, CHost& host, bool simpleLighting)
    : design_(&design), host_(&host), simpleLighting_(simpleLighting) {}

CHostPresenceStep::~CHostPresenceStep() = default;

std::size_t CHostPresenceStep::Bytes() const {
    return sizeof(*this) + (ownedHost_ ? sizeof(CHost) : 0) + (ownedLight_ ? sizeof(CSolidLight) : 0);
}

bool CHostPresenceStep::Refers(const void* object) const {
    // Without the null test, a null object would match a step that has no light.
    return object == host_ || (light_ && object == light_);
}

void CHostPresenceStep::TakeOut() {
    if (ownedHost_) return;
    HostCall::DeleteHost(host_->key);
    light_ = host_->light;
    // lightSlot_ and hostIndex_ receive the positions PutBack needs; it restores in the opposite
    // order, the appliance before its light.
    if (light_) ownedLight_ = design_->TakeLight(light_, lightSlot_);
    CRoofDesign& ceiling = *host_->design;
    const SIntRect pixels = host_->pixelRect;
    ownedHost_ = ceiling.DetachHost(host_, hostIndex_);
    Repaint(ceiling, pixels);
}

bool CHostPresenceStep::PutBack() {
    if (!ownedHost_) return true;
    double x = 0, y = 0;
    HostReportedPoint(*host_, x, y);
    const int type = host_->type ? host_->type->key : 0;
    const int key = HostCall::AddHost(type, x, y, host_->rotation);
    CRoofDesign& ceiling = *host_->design;
    ceiling.InsertHost(std::move(ownedHost_), hostIndex_);
    // The light still names its lamp, which takes it back.
    if (ownedLight_) design_->InsertLight(std::move(ownedLight_), lightSlot_, simpleLighting_);
    Repaint(ceiling, host_->pixelRect);
    // The host's new key replaces the old one everywhere; without one the appliance stays with
    // no key, as a drop the host gave none for, and the step ends.
    const int oldKey = host_->key;
    // With old key 7 and answer 12, the history hears of 7 becoming 12. With answer 0 the
    // appliance is back in the ceiling all the same, but the result is false.
    host_->key = key;
    if (oldKey != key) design_->history.HostKeyChanged(oldKey, key);
    return key != 0;
}

std::unique_ptr<CHostDeleteStep> CHostDeleteStep::Delete(CSolidDesign& design, CHost& host, bool simpleLighting) {
    std::unique_ptr<CHostDeleteStep> step(new CHostDeleteStep(design, host, simpleLighting));
    // Making the step performs the deletion.
    step->TakeOut();
    return step;
}

// ---- Turn ---------------------------------------------------------------------------------

CHostTurnStep::CHostTurnStep(CSolidDesign& design, CHost& host, int degrees, const SLightSpot& lightBefore)
    : design_(&design), host_(&host), degrees_(degrees), lightBefore_(lightBefore), lightAfter_(LightSpotOf(host)) {}

void CHostTurnStep::TurnTo(int degrees, const SLightSpot& light) {
    Repaint(*host_->design, host_->Turn(degrees));
    // Placed after the turn, so that the recorded spot decides where the light ends up.
    PlaceLight(*design_, *host_, light);
    HostCall::RotateHost(host_->key, degrees);
}

bool CHostTurnStep::Undo() {
    // Turns add up, so the way back is the rest of the circle: after 90 degrees it is 270, and the
    // host gets 270 too.
    TurnTo(360 - degrees_, lightBefore_);
    return true;
}

bool CHostTurnStep::Redo() {
    TurnTo(degrees_, lightAfter_);
    return true;
}

// ---- Paint --------------------------------------------------------------------------------

CPaintStep::CPaintStep(std::unique_ptr<CTileChange> change, int columns, int rows) : change_(std::move(change)) {
    // In UTF-8 the fixed text takes 17 bytes and two 32-bit numbers at most 11 each, so 39 bytes
    // and the terminator fit.
    char text[64];
    std::snprintf(text, sizeof text, "铺设扣板 %d × %d", columns, rows);
    name_ = text;
}
