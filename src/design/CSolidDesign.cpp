/*
 * Carries out the design-wide edits of walls, bands and flat openings, the mirroring of the room
 * and its teardown. Edits change the model first and then tell sceneHooks, when set, what to
 * refresh, while a removal is announced before the object is destroyed. CreateDefaultWall and
 * CloneWall append to walls without calling a hook. Band edits across all walls check every wall
 * before changing one, so a failed check leaves them as they were.
 */
#include "CSolidDesign.h"
#include <algorithm>
#include <string>
#include "CCatalog.h"
#include "DirectionAngle.h"
#include "InvalidArgument.h"

CSolidDesign::CSolidDesign() = default;

CSolidDesign::~CSolidDesign() {
    // Engine nodes go before the objects they show.
    if (sceneHooks) sceneHooks->RemoveScene(*this);
    // Clearing the link from lamp to light first leaves no host pointing at a destroyed light
    // while the later resets run.
    for (auto& light : lights)
        if (light->host) light->host->light = nullptr;
    facilities.clear();
    lights.clear();
    defaultLights.clear();
    walls.clear();
    roof.reset();
    floor.reset();
    viewState.reset();
}

// Falls back to the origin when there is no ceiling or its bounds are empty.
RPoint CSolidDesign::RoomCentre() const {
    const CRoofDesign* top = TopDesign();
    if (!top || top->indentedBounds.IsEmpty()) return {0, 0};
    const RRect& b = top->indentedBounds;
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

CWall* CSolidDesign::CreateDefaultWall(int cornerIndex) {
    auto& types = TheCatalog().facilityTypes;
    // Checked before anything is built; the type at position 0 is not used here.
    if (types.size() < 4) throw CInvalidArgument("the facility catalog lacks the built-in wall tile types");
    auto wall = std::make_unique<CWall>(this);
    wall->cornerIndex = cornerIndex;
    wall->SetUpFromOutline();
    // The bands stack without gaps: 0 to 1600, 1600 to 1800 and 1800 to 2400.
    wall->AddPart(types[1].get(), 0, 1600, true);
    wall->AddPart(types[2].get(), 1600, 200, true);
    wall->AddPart(types[3].get(), 1800, 600, true);
    // The wall joins the list last, so an exception raised during setup leaves walls unchanged.
    walls.push_back(std::move(wall));
    return walls.back().get();
}

CWall* CSolidDesign::CloneWall(int cornerIndex, const CWall& templateWall) {
    auto wall = std::make_unique<CWall>(this);
    wall->cornerIndex = cornerIndex;
    wall->SetUpFromOutline();
    for (const auto& source : templateWall.parts) {
        CWallPart* part = wall->AddPart(source->type, source->band.offset, source->band.height, source->band.IsShown());
        part->model = source->model;
        // Stores the template's effective tile size as the copy's own, so a size that came from
        // the model becomes a fixed one.
        const SSizeMM size = source->TileSize();
        part->tileWidth = size.width;
        part->tileHeight = size.height;
    }
    walls.push_back(std::move(wall));
    return walls.back().get();
}

namespace {
// Raises for the first wall with fewer than count bands; callers run it before their own loop to
// keep the edit all or nothing.
void RequireBand(const std::vector<std::unique_ptr<CWall>>& walls, size_t count) {
    for (const auto& wall : walls)
        if (wall->parts.size() < count)
            throw CInvalidArgument("wall " + std::to_string(wall->cornerIndex) + " has " +
                                   std::to_string(wall->parts.size()) + " bands, " + std::to_string(count) + " needed");
}
}  // namespace

void CSolidDesign::SetBandTypeForAllWalls(int bandIndex, CFacilityType* type) {
    // Must come before the cast below: -1 would wrap around and, plus 1, become a count of 0,
    // which every wall passes.
    if (bandIndex < 0) throw CInvalidArgument("band index " + std::to_string(bandIndex));
    RequireBand(walls, static_cast<size_t>(bandIndex) + 1);
    for (auto& wall : walls) {
        CWallPart& part = *wall->parts[bandIndex];
        part.type = type;
        part.model = type ? type->model : nullptr;
        // Zero drops the own size, which belonged to the previous tile product.
        part.tileWidth = part.tileHeight = 0;
        if (sceneHooks) sceneHooks->BandChanged(part);
    }
}

void CSolidDesign::SetBandTileSizeForAllWalls(int bandIndex, int width, int height) {
    if (bandIndex < 0) throw CInvalidArgument("band index " + std::to_string(bandIndex));
    RequireBand(walls, static_cast<size_t>(bandIndex) + 1);
    for (auto& wall : walls) {
        CWallPart& part = *wall->parts[bandIndex];
        part.tileWidth = width;
        part.tileHeight = height;
        if (sceneHooks) sceneHooks->BandChanged(part);
    }
}

// With H 2400, offset 900 and height 100, the bands cover 0 to 900, 900 to 1000 and 1000 to 2400.
// Switched off, band 0 takes the full height and the other two are hidden but still get their
// offsets and heights.
void CSolidDesign::SetWaistline(bool on, double offset, double height) {
    RequireBand(walls, 3);
    for (auto& wall : walls) {
        const double H = wall->height;
        const double below = offset + height;
        wall->parts[0]->band = {true, 0, on ? offset : H};
        wall->parts[1]->band = {on, offset, height};
        wall->parts[2]->band = {on, below, H - below};
        if (sceneHooks) sceneHooks->WallBandsRebuilt(*wall);
    }
}

void CSolidDesign::SetBand(CWallPart& part, double offset, double height, bool visible) {
    part.band = {visible, offset, height};
    if (sceneHooks) sceneHooks->BandChanged(part);
}

// Takes ownership and overwrites the wall pointer, so the back link matches the list that holds
// the object.
CFlatFacility* CSolidDesign::AddFlatFacility(CWall& wall, std::unique_ptr<CFlatFacility> flat) {
    flat->wall = &wall;
    wall.flatFacilities.push_back(std::move(flat));
    CFlatFacility* added = wall.flatFacilities.back().get();
    if (sceneHooks) {
        sceneHooks->FlatFacilityAdded(*added);
        sceneHooks->WallBandsRebuilt(wall);
    }
    return added;
}

void CSolidDesign::RemoveFlatFacility(CFlatFacility* flat) {
    if (!flat || !flat->wall) return;
    CWall& wall = *flat->wall;
    auto it = std::find_if(wall.flatFacilities.begin(), wall.flatFacilities.end(),
                           [&](const auto& f) { return f.get() == flat; });
    // An object that its wall does not list is left alone, without any hook call.
    if (it == wall.flatFacilities.end()) return;
    // The hook needs the living object, and erase destroys it; the bands are rebuilt afterwards,
    // when the list no longer holds it.
    if (sceneHooks) sceneHooks->FlatFacilityRemoving(*flat);
    wall.flatFacilities.erase(it);
    if (sceneHooks) sceneHooks->WallBandsRebuilt(wall);
}

void CSolidDesign::MoveFlatFacility(CFlatFacility& flat, double x, double y) {
    flat.x = x;
    flat.y = y;
    if (sceneHooks && flat.wall) sceneHooks->WallBandsRebuilt(*flat.wall);
}

// Compares addresses and does not dereference the argument, so a pointer to an already deleted
// object may be passed.
bool CSolidDesign::HasFlatFacility(const CFlatFacility* flat) const {
    if (!flat) return false;
    for (const auto& wall : walls)
        for (const auto& f : wall->flatFacilities)
            if (f.get() == flat) return true;
    return false;
}

bool CSolidDesign::HasFacility(const CSolidFacility* facility) const {
    return facility && std::any_of(facilities.begin(), facilities.end(), [&](const auto& f) { return f.get() == facility; });
}

bool CSolidDesign::HasLight(const CSolidLight* light) const {
    if (!light) return false;
    for (const auto* list : {&lights, &defaultLights})
        for (const auto& l : *list)
            if (l.get() == light) return true;
    return false;
}

void CSolidDesign::Mirror() {
    const CRoofDesign* top = TopDesign();
    // Reflection maps y to top + bottom - y: with bounds from 100 to 4100, a y of 600 becomes
    // 3600. Without usable bounds the sum is 0 and y just changes sign.
    const double sum = top && !top->indentedBounds.IsEmpty() ? top->indentedBounds.top + top->indentedBounds.bottom : 0;
    for (auto& wall : walls) {
        RPoint a = wall->start, b = wall->end;
        a.y = sum - a.y;
        b.y = sum - b.y;
        // A reflection flips the side of the wall on which the room lies; swapping the ends flips
        // it back. The angle must then be taken from the new ends.
        wall->start = b;
        wall->end = a;
        wall->angle = DirectionAngle(wall->end.x - wall->start.x, wall->end.y - wall->start.y);
        for (CSolidFacility* facility : wall->facilities) facility->UpdateOpeningRect();
    }
    mirrored = !mirrored;
    if (sceneHooks) sceneHooks->WallsReplaced(*this);
}

namespace {
// Walks the whole ceiling tree, both children and sides; a side may be null.
void ClearCeilingNodes(CRoofDesign& d) {
    d.ceilingNode = nullptr;
    d.selectors[0] = d.selectors[1] = nullptr;
    d.edgeNode = nullptr;
    for (auto& child : d.children) ClearCeilingNodes(*child);
    for (auto& side : d.sides)
        if (side) ClearCeilingNodes(*side);
}
}  // namespace

void CSolidDesign::RemoveScene() {
    // Runs first, while the node pointers are still set; they are cleared afterwards even when
    // there are no hooks.
    if (sceneHooks) sceneHooks->RemoveScene(*this);
    for (auto& f : facilities) f->node = f->cloakNode = nullptr, f->selector = nullptr;
    for (auto* list : {&lights, &defaultLights})
        for (auto& l : *list) l->markerNode = l->lightNode = nullptr, l->selector = nullptr;
    for (auto& wall : walls) {
        wall->node = nullptr;
        wall->selectors[0] = wall->selectors[1] = nullptr;
        for (auto& part : wall->parts) part->node = nullptr;
        for (auto& flat : wall->flatFacilities) flat->node = nullptr;
    }
    if (floor) floor->node = nullptr, floor->selector = nullptr;
    if (roof) {
        roof->node = nullptr;
        if (roof->rootDesign) ClearCeilingNodes(*roof->rootDesign);
    }
    roomNode = nullptr;
}
