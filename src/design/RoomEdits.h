#pragma once
// The room's edits as steps of the design's history: the code that runs a user action records
// what the action may change before it, and pushes the step after it. An action that changed
// nothing pushes no step. The names are the dialog's own words for the action (UTF-8).
#include <utility>
#include <vector>
#include "CValueSteps.h"

class CSolidDesign;

// ---- 3D facilities ----
void PushFacilityPlacement(CSolidDesign& design, CSolidFacility& facility, const SFacilityPlacement& before,
                           const char* name);
void PushFacilityAdded(CSolidDesign& design, CSolidFacility* facility, const char* name);
// Deletes the facility as DeleteFacility does, the step keeping it; false when it is not in the design.
bool DeleteFacilityAsStep(CSolidDesign& design, CSolidFacility* facility, const char* name);

// ---- Lights (both lists) ----
using SLightsBefore = std::vector<std::pair<CSolidLight*, SLightRecord>>;
SLightsBefore RecordLights(const CSolidDesign& design);
// Lights that are new since the record count as added, changed ones as changed: one step.
void PushLightChanges(CSolidDesign& design, const SLightsBefore& before, bool simpleLighting, const char* name);
void PushLightAdded(CSolidDesign& design, CSolidLight* light, bool simpleLighting, const char* name);
bool DeleteLightAsStep(CSolidDesign& design, CSolidLight* light, bool simpleLighting, const char* name);

// ---- Doors and windows ----
void PushOpeningChange(CSolidDesign& design, CFlatFacility& flat, const SOpeningRecord& before, const char* name);
void PushOpeningAdded(CSolidDesign& design, CFlatFacility* flat, const char* name);
bool DeleteOpeningAsStep(CSolidDesign& design, CFlatFacility* flat, const char* name);
// A door or window moved and then taken off its wall, as one step.
bool MoveAndDeleteOpeningAsStep(CSolidDesign& design, CFlatFacility* flat, const SOpeningRecord& before,
                                const char* name);

// ---- Wall bands and the floor ----
using SBandsBefore = std::vector<std::pair<CWallPart*, SBandRecord>>;
SBandsBefore RecordBands(const CSolidDesign& design);
void PushBandChanges(CSolidDesign& design, const SBandsBefore& before, const char* name);
SFloorRecord RecordFloor(const CSolidDesign& design);
void PushFloorChange(CSolidDesign& design, const SFloorRecord& before, const char* name);

// ---- Display settings ----
void PushDisplayPrefs(CSolidDesign& design, const SDisplayPrefs& before, const SDisplayPrefs& after,
                      CDisplayPrefsStep::ApplyPrefs apply, const char* name);
