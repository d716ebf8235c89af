/*
 * Supplies the per-object work of the value steps, which CValueStep::Put in the header drives. Put
 * asks Present for every object and changes nothing if one is gone; then it calls Apply for each
 * and Finish once. The Of functions capture the records that are compared and put back. The light
 * and band steps also tell the scene through sceneHooks, which may be null.
 */
#include "CValueSteps.h"
#include <algorithm>
#include "CSolidDesign.h"

namespace {

bool SameColour(const irr::video::SColorf& a, const irr::video::SColorf& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

// ---- Facilities ----

bool CFacilityPlacementStep::Present(const CSolidFacility& facility) const {
    return design_.HasFacility(&facility);
}

void CFacilityPlacementStep::Apply(CSolidFacility& facility, const SFacilityPlacement& placement,
                                   const SFacilityPlacement&) {
    design_.RestoreFacilityPlacement(facility, placement);
}

// ---- Lights ----

SLightRecord SLightRecord::Of(const CSolidLight& light) {
    return {light.light, light.enabled, light.markerVisible};
}

bool SLightRecord::operator==(const SLightRecord& o) const {
    const irr::video::SLight& a = data;
    const irr::video::SLight& b = o.data;
    return enabled == o.enabled && markerVisible == o.markerVisible && SameColour(a.AmbientColor, b.AmbientColor) &&
           SameColour(a.DiffuseColor, b.DiffuseColor) && SameColour(a.SpecularColor, b.SpecularColor) &&
           a.Attenuation == b.Attenuation && a.OuterCone == b.OuterCone && a.InnerCone == b.InnerCone &&
           a.Falloff == b.Falloff && a.Position == b.Position && a.Direction == b.Direction &&
           a.Radius == b.Radius && a.Type == b.Type && a.CastShadows == b.CastShadows;
}

bool CLightStateStep::Present(const CSolidLight& light) const {
    return design_.HasLight(&light);
}

// If both records have markerVisible false and the room's markers were switched on meanwhile, the
// light's true stays; if they differ, the record's value is written. The scene is told last, when
// the light has all its values.
void CLightStateStep::Apply(CSolidLight& light, const SLightRecord& record, const SLightRecord& other) {
    light.light = record.data;
    light.enabled = record.enabled;
    // The markers are also shown and hidden with the whole room, which is no edit: the step
    // puts back only a marker it changed itself.
    if (record.markerVisible != other.markerVisible) light.markerVisible = record.markerVisible;
    if (design_.sceneHooks) design_.sceneHooks->LightMoved(light);
    design_.ShowLight(light, simpleLighting_);
}

// ---- Doors and windows ----

SOpeningRecord SOpeningRecord::Of(const CFlatFacility& flat) {
    return {flat.x, flat.y, flat.width, flat.height};
}

bool COpeningChangeStep::Present(const CFlatFacility& flat) const {
    return design_.HasFlatFacility(&flat);
}

void COpeningChangeStep::Apply(CFlatFacility& flat, const SOpeningRecord& record, const SOpeningRecord&) {
    // The size comes first, so that MoveFlatFacility gets the opening with its recorded size; x
    // and y are left to that call.
    flat.width = record.width;
    flat.height = record.height;
    design_.MoveFlatFacility(flat, record.x, record.y);
}

// ---- Wall bands ----

SBandRecord SBandRecord::Of(const CWallPart& part) {
    return {part.type, part.model, part.tileWidth, part.tileHeight, part.band};
}

bool SBandRecord::operator==(const SBandRecord& o) const {
    return type == o.type && model == o.model && tileWidth == o.tileWidth && tileHeight == o.tileHeight &&
           band.visible == o.band.visible && band.offset == o.band.offset && band.height == o.band.height;
}

bool CBandsStep::Present(const CWallPart& part) const {
    // Compares addresses only and reads nothing from the part, which may no longer belong to a
    // wall.
    for (const auto& wall : design_.walls)
        for (const auto& p : wall->parts)
            if (p.get() == &part) return true;
    return false;
}

void CBandsStep::Apply(CWallPart& part, const SBandRecord& record, const SBandRecord&) {
    // This refers to part.band itself, so the extents have to be compared before the band is
    // overwritten below; afterwards they would always look equal.
    const SWallBand& was = part.band;
    const bool extentChanges = was.visible != record.band.visible || was.offset != record.band.offset ||
                               was.height != record.band.height;
    part.type = record.type;
    part.model = record.model;
    part.tileWidth = record.tileWidth;
    part.tileHeight = record.tileHeight;
    part.band = record.band;
    if (extentChanges) {
        // Three resized bands of one wall enter it once, so Finish rebuilds that wall once.
        if (std::find(moved_.begin(), moved_.end(), part.wall) == moved_.end()) moved_.push_back(part.wall);
    } else if (design_.sceneHooks) {
        design_.sceneHooks->BandChanged(part);
    }
}

void CBandsStep::Finish() {
    if (design_.sceneHooks)
        for (CWall* wall : moved_) design_.sceneHooks->WallBandsRebuilt(*wall);
    // Emptied even without hooks, because the same step can run again on a later undo or redo.
    moved_.clear();
}

// ---- Floor ----

bool CFloorStep::Present(const CFloor& floor) const {
    return design_.floor.get() == &floor;
}

void CFloorStep::Apply(CFloor& floor, const SFloorRecord& record, const SFloorRecord&) {
    floor.type = record.type;
    floor.model = record.model;
    // Set last, once the floor has the product the size was recorded with.
    floor.SetTileSize(record.tileWidth, record.tileHeight);
}

// ---- Display settings ----

bool CDisplayPrefsStep::Put(const SDisplayPrefs& prefs) {
    // There is no object to look for, so this always reports success. The view state and the
    // callback may each be absent; calling an empty std::function would throw.
    if (design_.viewState) design_.viewState->prefs = prefs;
    if (apply_) apply_(prefs);
    return true;
}
