// Taking objects out of the design and putting them back where they were, for the edit history.
#include <algorithm>
#include "CSolidDesign.h"

namespace {

// Gives -1 when the item is not in the list, which InsertAt later reads as "at the end".
template <class T>
std::ptrdiff_t IndexIn(const std::vector<T*>& list, const T* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : it - list.begin();
}

// Removes each occurrence of the pointer without deleting the object, and leaves the list as it is
// when the item is absent.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Inserts at a recorded index, or at the end when the list has become shorter.
template <class List, class Item>
void InsertAt(List& list, std::ptrdiff_t index, Item&& item) {
    // In a list of 3, index 1 inserts before the second item, while 3, 5 and -1 all append.
    const auto at = index < 0 || std::size_t(index) > list.size() ? list.end() : list.begin() + index;
    list.insert(at, std::forward<Item>(item));
}

}  // namespace

SFacilityPlacement SFacilityPlacement::Of(const CSolidFacility& facility) {
    SFacilityPlacement p;
    p.position = facility.position;
    p.size = facility.size;
    p.angle = facility.angle;
    p.wall = facility.wall;
    p.wallSide = facility.wallSide;
    if (facility.wall) {
        // A facility on a wall that is not in its openings list gets openingIndex -1.
        p.wallIndex = IndexIn(facility.wall->facilities, &facility);
        p.openingIndex = IndexIn(facility.wall->openings, &facility);
    }
    p.customZoom = facility.customZoom;
    p.emissive = facility.emissive;
    return p;
}

// Values are compared exactly, and the places in the wall's lists count too: two placements that
// differ only in wallIndex are unequal.
bool SFacilityPlacement::operator==(const SFacilityPlacement& o) const {
    return position == o.position && size == o.size && angle == o.angle && wall == o.wall &&
           wallSide == o.wallSide && wallIndex == o.wallIndex && openingIndex == o.openingIndex &&
           customZoom == o.customZoom && emissive == o.emissive;
}

std::unique_ptr<CSolidFacility> CSolidDesign::TakeFacility(CSolidFacility* facility, SFacilitySlot& slot) {
    // Only addresses are compared here, so the pointer is not dereferenced unless the design still
    // holds the object. When it does not, slot is left untouched.
    auto it = std::find_if(facilities.begin(), facilities.end(), [&](const auto& f) { return f.get() == facility; });
    if (it == facilities.end()) return nullptr;
    CWall* wall = facility->wall;
    // The places are read before anything is erased. Taking B out of A, B, C records 1, and
    // inserting at 1 between A and C restores the order.
    slot.index = std::size_t(it - facilities.begin());
    slot.wallIndex = wall ? IndexIn(wall->facilities, facility) : -1;
    slot.openingIndex = wall ? IndexIn(wall->openings, facility) : -1;
    if (wall) {
        // Only the wall's lists change; facility->wall stays set, and InsertFacility relies on it
        // to find the wall again.
        Erase(wall->facilities, facility);
        Erase(wall->openings, facility);
    }
    if (sceneHooks) sceneHooks->FacilityRemoving(*facility);
    // Ownership moves out first, so the erase drops an empty pointer and the object survives at
    // its address.
    std::unique_ptr<CSolidFacility> taken = std::move(*it);
    facilities.erase(it);
    // Comes after the facility has left wall->openings, so that the rebuilt bands no longer have
    // its hole.
    if (sceneHooks && wall && taken->IsOpening()) sceneHooks->WallBandsRebuilt(*wall);
    return taken;
}

CSolidFacility* CSolidDesign::InsertFacility(std::unique_ptr<CSolidFacility> facility, const SFacilitySlot& slot) {
    if (!facility) return nullptr;
    CSolidFacility* f = facility.get();
    f->design = this;
    // The wall comes from the facility itself, not from the slot, so it must still exist at this
    // point.
    if (CWall* wall = f->wall) {
        InsertAt(wall->facilities, slot.wallIndex, f);
        if (f->IsOpening()) InsertAt(wall->openings, slot.openingIndex, f);
    }
    // The hole is computed before the bands are rebuilt around it below.
    f->UpdateOpeningRect();
    InsertAt(facilities, std::ptrdiff_t(slot.index), std::move(facility));
    if (sceneHooks) {
        sceneHooks->FacilityAdded(*f);
        if (f->wall && f->IsOpening()) sceneHooks->WallBandsRebuilt(*f->wall);
    }
    return f;
}

std::unique_ptr<CSolidLight> CSolidDesign::TakeLight(CSolidLight* light, SLightSlot& slot) {
    for (auto* list : {&lights, &defaultLights}) {
        auto it = std::find_if(list->begin(), list->end(), [&](const auto& l) { return l.get() == light; });
        if (it == list->end()) continue;
        // Records which of the two lists held the light, since an index alone would not tell
        // InsertLight where it belongs.
        slot.simpleSet = list == &defaultLights;
        slot.index = std::size_t(it - list->begin());
        if (sceneHooks) sceneHooks->LightRemoving(*light);
        // The light keeps naming its lamp, so that it can find it again when it comes back.
        if (light->host && light->host->light == light) light->host->light = nullptr;
        std::unique_ptr<CSolidLight> taken = std::move(*it);
        list->erase(it);
        return taken;
    }
    return nullptr;
}

CSolidLight* CSolidDesign::InsertLight(std::unique_ptr<CSolidLight> light, const SLightSlot& slot, bool simpleLighting) {
    if (!light) return nullptr;
    CSolidLight* l = light.get();
    l->design = this;
    if (l->host) l->host->light = l;
    InsertAt(slot.simpleSet ? defaultLights : lights, std::ptrdiff_t(slot.index), std::move(light));
    if (sceneHooks) sceneHooks->LightAdded(*l);
    // Must follow the insertion: ShowLight finds the light's set by searching defaultLights, and a
    // simple light not yet in that list would be taken for a professional one.
    ShowLight(*l, simpleLighting);
    return l;
}

void CSolidDesign::ShowLight(CSolidLight& light, bool simpleLighting) {
    if (!sceneHooks) return;
    const bool simpleSet = std::any_of(defaultLights.begin(), defaultLights.end(),
                                       [&](const auto& l) { return l.get() == &light; });
    // True when both agree. A light from defaultLights with simpleLighting false is not in use, so
    // it and its marker are hidden whatever its flags say.
    const bool inUse = simpleSet == simpleLighting;
    sceneHooks->LightVisibilityChanged(light, inUse && light.enabled, inUse && light.markerVisible);
}

std::unique_ptr<CFlatFacility> CSolidDesign::TakeFlatFacility(CFlatFacility* flat, SFlatFacilitySlot& slot) {
    // The wall is read from the object before the search, so a non-null flat must point to a live
    // object.
    if (!flat || !flat->wall) return nullptr;
    CWall& wall = *flat->wall;
    auto it = std::find_if(wall.flatFacilities.begin(), wall.flatFacilities.end(),
                           [&](const auto& f) { return f.get() == flat; });
    if (it == wall.flatFacilities.end()) return nullptr;
    slot.wall = &wall;
    slot.index = std::size_t(it - wall.flatFacilities.begin());
    if (sceneHooks) sceneHooks->FlatFacilityRemoving(*flat);
    std::unique_ptr<CFlatFacility> taken = std::move(*it);
    wall.flatFacilities.erase(it);
    if (sceneHooks) sceneHooks->WallBandsRebuilt(wall);
    return taken;
}

CFlatFacility* CSolidDesign::InsertFlatFacility(std::unique_ptr<CFlatFacility> flat, const SFlatFacilitySlot& slot) {
    if (!flat || !slot.wall) return nullptr;
    CFlatFacility* f = flat.get();
    CWall& wall = *slot.wall;
    // Unlike a facility, a door or window gets its wall from the slot.
    f->wall = &wall;
    InsertAt(wall.flatFacilities, std::ptrdiff_t(slot.index), std::move(flat));
    if (sceneHooks) {
        sceneHooks->FlatFacilityAdded(*f);
        sceneHooks->WallBandsRebuilt(wall);
    }
    return f;
}

void CSolidDesign::RestoreFacilityPlacement(CSolidFacility& facility, const SFacilityPlacement& p) {
    CWall* previous = facility.wall;
    // Leaving the old lists comes first even when the wall stays the same; otherwise the facility
    // would be listed twice. With F, A, B and a recorded index of 2, removal gives A, B and the
    // insertion A, B, F.
    if (previous) {
        Erase(previous->facilities, &facility);
        Erase(previous->openings, &facility);
    }
    facility.position = p.position;
    facility.size = p.size;
    facility.angle = p.angle;
    facility.wall = p.wall;
    facility.wallSide = p.wallSide;
    facility.customZoom = p.customZoom;
    facility.emissive = p.emissive;
    if (p.wall) {
        InsertAt(p.wall->facilities, p.wallIndex, &facility);
        if (facility.IsOpening()) InsertAt(p.wall->openings, p.openingIndex, &facility);
    }
    // Needs the restored wall, position and size, and has to precede the band rebuilds below.
    facility.UpdateOpeningRect();
    if (!sceneHooks) return;
    sceneHooks->FacilityEmissiveChanged(facility);
    sceneHooks->FacilityPlacementChanged(facility);
    if (facility.IsOpening()) {
        // The wall it left is rebuilt to close the old hole; when the wall is unchanged, the next
        // line's single rebuild covers both.
        if (previous && previous != p.wall) sceneHooks->WallBandsRebuilt(*previous);
        if (p.wall) sceneHooks->WallBandsRebuilt(*p.wall);
    }
}
