/*
 * Turns finished room edits into steps on the design's history. For most edits the caller takes a
 * record first, lets the action run, then hands the record back here, where it is compared with
 * the present state; a difference becomes a step holding both. The delete functions carry out the
 * removal themselves, and the step takes ownership of the object together with the slot it came
 * from. Records and steps refer to objects by address.
 */
#include "RoomEdits.h"
#include <algorithm>
#include "CPresenceSteps.h"
#include "CSolidDesign.h"
#include "CStepGroup.h"

void PushFacilityPlacement(CSolidDesign& design, CSolidFacility& facility, const SFacilityPlacement& before,
                           const char* name) {
    const SFacilityPlacement after = SFacilityPlacement::Of(facility);
    // The record is read before membership is tested, so the facility must still be a live object
    // even if it has left the design.
    if (after == before || !design.HasFacility(&facility)) return;
    design.history.Push(std::make_unique<CFacilityPlacementStep>(
        design, name, std::vector<CFacilityPlacementStep::Change>{{&facility, before, after}}));
}

void PushFacilityAdded(CSolidDesign& design, CSolidFacility* facility, const char* name) {
    design.history.Push(CFacilityPresenceStep::Added(design, facility, name));
}

bool DeleteFacilityAsStep(CSolidDesign& design, CSolidFacility* facility, const char* name) {
    SFacilitySlot slot;
    std::unique_ptr<CSolidFacility> taken = design.TakeFacility(facility, slot);
    // Null means the design did not give the facility up; nothing is pushed then.
    if (!taken) return false;
    design.history.Push(CFacilityPresenceStep::Removed(design, std::move(taken), slot, name));
    return true;
}

SLightsBefore RecordLights(const CSolidDesign& design) {
    SLightsBefore records;
    for (const auto* list : {&design.lights, &design.defaultLights})
        for (const auto& light : *list) records.emplace_back(light.get(), SLightRecord::Of(*light));
    return records;
}

// Compares both light lists with the record, matching by address. With A and B recorded, then A
// moved and C added, parts becomes C's presence step followed by one state step holding only A. A
// recorded light that is in neither list now yields nothing here; deletions go through
// DeleteLightAsStep.
void PushLightChanges(CSolidDesign& design, const SLightsBefore& before, bool simpleLighting, const char* name) {
    std::vector<std::unique_ptr<CEditStep>> parts;
    std::vector<CLightStateStep::Change> changes;
    for (const auto* list : {&design.lights, &design.defaultLights}) {
        for (const auto& light : *list) {
            auto was = std::find_if(before.begin(), before.end(), [&](const auto& r) { return r.first == light.get(); });
            if (was == before.end()) {
                parts.push_back(CLightPresenceStep::Added(design, light.get(), simpleLighting, name));
                continue;
            }
            const SLightRecord now = SLightRecord::Of(*light);
            if (now != was->second) changes.push_back({light.get(), was->second, now});
        }
    }
    // The new lights are there before the others change (undone last).
    if (!changes.empty())
        parts.push_back(std::make_unique<CLightStateStep>(design, name, std::move(changes), simpleLighting));
    design.history.Push(CStepGroup::Of(name, std::move(parts)));
}

void PushLightAdded(CSolidDesign& design, CSolidLight* light, bool simpleLighting, const char* name) {
    design.history.Push(CLightPresenceStep::Added(design, light, simpleLighting, name));
}

bool DeleteLightAsStep(CSolidDesign& design, CSolidLight* light, bool simpleLighting, const char* name) {
    SLightSlot slot;
    std::unique_ptr<CSolidLight> taken = design.TakeLight(light, slot);
    if (!taken) return false;
    design.history.Push(CLightPresenceStep::Removed(design, std::move(taken), slot, simpleLighting, name));
    return true;
}

namespace {

// Gives null when the opening is as recorded. Both callers pass that null on, one to the history
// and one as a part of a group.
std::unique_ptr<CEditStep> OpeningChange(CSolidDesign& design, CFlatFacility& flat, const SOpeningRecord& before,
                                         const char* name) {
    const SOpeningRecord after = SOpeningRecord::Of(flat);
    if (after == before) return nullptr;
    return std::make_unique<COpeningChangeStep>(design, name,
                                                std::vector<COpeningChangeStep::Change>{{&flat, before, after}});
}

}  // namespace

void PushOpeningChange(CSolidDesign& design, CFlatFacility& flat, const SOpeningRecord& before, const char* name) {
    if (design.HasFlatFacility(&flat)) design.history.Push(OpeningChange(design, flat, before, name));
}

void PushOpeningAdded(CSolidDesign& design, CFlatFacility* flat, const char* name) {
    design.history.Push(COpeningPresenceStep::Added(design, flat, name));
}

bool DeleteOpeningAsStep(CSolidDesign& design, CFlatFacility* flat, const char* name) {
    // Passing the present state as the earlier one makes the move part null, leaving only the
    // removal. A null flat gets a blank record that is never compared, provided HasFlatFacility
    // turns null away.
    return MoveAndDeleteOpeningAsStep(design, flat, flat ? SOpeningRecord::Of(*flat) : SOpeningRecord(), name);
}

bool MoveAndDeleteOpeningAsStep(CSolidDesign& design, CFlatFacility* flat, const SOpeningRecord& before,
                                const char* name) {
    // Has to come first, because the next line dereferences flat.
    if (!design.HasFlatFacility(flat)) return false;
    // The end state of the move is read while the opening is still in the design. The move also
    // precedes the removal in the group, so an undo brings the opening back before it restores its
    // earlier state.
    std::unique_ptr<CEditStep> moved = OpeningChange(design, *flat, before, name);
    SFlatFacilitySlot slot;
    std::unique_ptr<CFlatFacility> taken = design.TakeFlatFacility(flat, slot);
    std::vector<std::unique_ptr<CEditStep>> parts;
    parts.push_back(std::move(moved));
    parts.push_back(COpeningPresenceStep::Removed(design, std::move(taken), slot, name));
    design.history.Push(CStepGroup::Of(name, std::move(parts)));
    return true;
}

SBandsBefore RecordBands(const CSolidDesign& design) {
    SBandsBefore records;
    for (const auto& wall : design.walls)
        for (const auto& part : wall->parts) records.emplace_back(part.get(), SBandRecord::Of(*part));
    return records;
}

// Reads each band through its recorded pointer, so the bands must not have been destroyed or
// replaced since RecordBands.
void PushBandChanges(CSolidDesign& design, const SBandsBefore& before, const char* name) {
    std::vector<CBandsStep::Change> changes;
    for (const auto& [part, was] : before) {
        const SBandRecord now = SBandRecord::Of(*part);
        if (now != was) changes.push_back({part, was, now});
    }
    if (!changes.empty()) design.history.Push(std::make_unique<CBandsStep>(design, name, std::move(changes)));
}

SFloorRecord RecordFloor(const CSolidDesign& design) {
    // Without a floor the record is a default one.
    if (!design.floor) return {};
    const CFloor& f = *design.floor;
    return {f.type, f.model, f.tileWidth, f.tileHeight};
}

void PushFloorChange(CSolidDesign& design, const SFloorRecord& before, const char* name) {
    if (!design.floor) return;
    const SFloorRecord after = RecordFloor(design);
    if (after == before) return;
    design.history.Push(std::make_unique<CFloorStep>(
        design, name, std::vector<CFloorStep::Change>{{design.floor.get(), before, after}}));
}

// Both states come from the caller, as nothing here reads them from the design; apply is moved
// into the step.
void PushDisplayPrefs(CSolidDesign& design, const SDisplayPrefs& before, const SDisplayPrefs& after,
                      CDisplayPrefsStep::ApplyPrefs apply, const char* name) {
    design.history.Push(std::make_unique<CDisplayPrefsStep>(design, name, before, after, std::move(apply)));
}
