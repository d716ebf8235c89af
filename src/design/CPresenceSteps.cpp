/*
 * Carries out undo and redo for facilities, lights, and doors and windows by moving the object
 * between the design and the step. TakeOut passes ownership from the design into owned_ and has
 * the place written to slot_; PutBack checks that place and hands the object back. owned_
 * therefore tells which side holds the object: null while it is in the design, set while the step
 * keeps it. A step made by Added starts with owned_ null, one made by Removed starts with it set
 * and its slot given.
 */
#include "CPresenceSteps.h"
#include <algorithm>
#include "CSolidDesign.h"

// ---- Facilities ----

CFacilityPresenceStep::CFacilityPresenceStep(CSolidDesign& design, std::string name, bool added,
                                             CSolidFacility* facility)
    : CPresenceStep(design, std::move(name), added), facility_(facility) {}

// Defaulted here, where CSolidFacility is complete: the header only forward-declares it, and
// unique_ptr needs the full type to delete. An object still in owned_ dies with the step.
CFacilityPresenceStep::~CFacilityPresenceStep() = default;

// slot_ is not filled here; the first TakeOut writes it, so the step's first move has to be its
// undo.
std::unique_ptr<CEditStep> CFacilityPresenceStep::Added(CSolidDesign& design, CSolidFacility* facility,
                                                        std::string name) {
    if (!design.HasFacility(facility)) return nullptr;
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<CEditStep>(new CFacilityPresenceStep(design, std::move(name), true, facility));
}

std::unique_ptr<CEditStep> CFacilityPresenceStep::Removed(CSolidDesign& design, std::unique_ptr<CSolidFacility> facility,
                                                          const SFacilitySlot& slot, std::string name) {
    if (!facility) return nullptr;
    auto* step = new CFacilityPresenceStep(design, std::move(name), false, facility.get());
    // The address was read with get() above, before this move empties the parameter; facility_
    // keeps naming the object.
    step->owned_ = std::move(facility);
    step->slot_ = slot;
    return std::unique_ptr<CEditStep>(step);
}

bool CFacilityPresenceStep::TakeOut() {
    if (owned_) return false;
    owned_ = design_.TakeFacility(facility_, slot_);
    return owned_ != nullptr;
}

bool CFacilityPresenceStep::PutBack() {
    // InsertFacility would append on an index past the end, so such an index is refused first.
    // With 3 facilities, index 3 is accepted and means the end; index 4 fails and owned_ keeps the
    // object.
    if (!owned_ || slot_.index > design_.facilities.size()) return false;
    design_.InsertFacility(std::move(owned_), slot_);
    return true;
}

// The object's own size counts only while the step owns it, so the result changes with undo and
// redo.
std::size_t CFacilityPresenceStep::Bytes() const {
    return sizeof *this + name_.capacity() + (owned_ ? sizeof(CSolidFacility) : 0);
}

// ---- Lights ----

CLightPresenceStep::CLightPresenceStep(CSolidDesign& design, std::string name, bool added, CSolidLight* light,
                                       bool simpleLighting)
    : CPresenceStep(design, std::move(name), added), light_(light), simpleLighting_(simpleLighting) {}

CLightPresenceStep::~CLightPresenceStep() = default;

std::unique_ptr<CEditStep> CLightPresenceStep::Added(CSolidDesign& design, CSolidLight* light, bool simpleLighting,
                                                     std::string name) {
    if (!design.HasLight(light)) return nullptr;
    return std::unique_ptr<CEditStep>(new CLightPresenceStep(design, std::move(name), true, light, simpleLighting));
}

std::unique_ptr<CEditStep> CLightPresenceStep::Removed(CSolidDesign& design, std::unique_ptr<CSolidLight> light,
                                                       const SLightSlot& slot, bool simpleLighting, std::string name) {
    if (!light) return nullptr;
    auto* step = new CLightPresenceStep(design, std::move(name), false, light.get(), simpleLighting);
    step->owned_ = std::move(light);
    step->slot_ = slot;
    return std::unique_ptr<CEditStep>(step);
}

bool CLightPresenceStep::TakeOut() {
    if (owned_) return false;
    owned_ = design_.TakeLight(light_, slot_);
    return owned_ != nullptr;
}

bool CLightPresenceStep::PutBack() {
    // A lamp's light goes back only to its lamp while that lamp has no other light.
    if (!owned_ || (owned_->host && owned_->host->light)) return false;
    // The index belongs to the list the light came from, whichever lighting is in use now.
    const auto& list = slot_.simpleSet ? design_.defaultLights : design_.lights;
    if (slot_.index > list.size()) return false;
    design_.InsertLight(std::move(owned_), slot_, simpleLighting_);
    return true;
}

std::size_t CLightPresenceStep::Bytes() const {
    return sizeof *this + name_.capacity() + (owned_ ? sizeof(CSolidLight) : 0);
}

// ---- Doors and windows ----

COpeningPresenceStep::COpeningPresenceStep(CSolidDesign& design, std::string name, bool added, CFlatFacility* flat)
    : CPresenceStep(design, std::move(name), added), flat_(flat) {}

COpeningPresenceStep::~COpeningPresenceStep() = default;

std::unique_ptr<CEditStep> COpeningPresenceStep::Added(CSolidDesign& design, CFlatFacility* flat, std::string name) {
    if (!design.HasFlatFacility(flat)) return nullptr;
    return std::unique_ptr<CEditStep>(new COpeningPresenceStep(design, std::move(name), true, flat));
}

std::unique_ptr<CEditStep> COpeningPresenceStep::Removed(CSolidDesign& design, std::unique_ptr<CFlatFacility> flat,
                                                         const SFlatFacilitySlot& slot, std::string name) {
    if (!flat) return nullptr;
    auto* step = new COpeningPresenceStep(design, std::move(name), false, flat.get());
    step->owned_ = std::move(flat);
    step->slot_ = slot;
    return std::unique_ptr<CEditStep>(step);
}

bool COpeningPresenceStep::TakeOut() {
    if (owned_) return false;
    owned_ = design_.TakeFlatFacility(flat_, slot_);
    return owned_ != nullptr;
}

bool COpeningPresenceStep::PutBack() {
    // The wall is looked up by address among the design's walls, and the order of the || tests
    // below keeps slot_.wall from being dereferenced when it is no longer there.
    const bool wallThere = std::any_of(design_.walls.begin(), design_.walls.end(),
                                       [&](const auto& w) { return w.get() == slot_.wall; });
    if (!owned_ || !wallThere || slot_.index > slot_.wall->flatFacilities.size()) return false;
    design_.InsertFlatFacility(std::move(owned_), slot_);
    return true;
}

std::size_t COpeningPresenceStep::Bytes() const {
    return sizeof *this + name_.capacity() + (owned_ ? sizeof(CFlatFacility) : 0);
}
