// Model operations on the 3D facilities of a design.
#include <algorithm>
#include <cmath>
#include "CSolidDesign.h"

namespace {

// fmod keeps the sign of its input, so -90 needs one full turn added to give 270.
float NormalisedAngle(double a) {
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    // A tiny negative remainder plus 360 can round to exactly 360, which lies outside the range.
    if (a >= 360.0) a = 0;
    return static_cast<float>(a);
}

// Truncates to the quarter turn: 89 gives side 0 and 270 gives side 3.
int SideOf(float angle) {
    return static_cast<int>(angle / 90) % 4;
}

// Removes every occurrence of the pointer but does not delete the object; an absent item changes
// nothing.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// Appends to the wall's lists without looking for an earlier entry, so a second call for an
// attached facility would list it twice.
void CSolidDesign::SetUpFacility(CSolidFacility& facility) {
    facility.design = this;
    facility.model = facility.type ? facility.type->model : nullptr;
    facility.modelScale = facility.model ? facility.model->scale : 1.0;
    if (facility.wall) {
        facility.wall->facilities.push_back(&facility);
        if (facility.IsOpening()) facility.wall->openings.push_back(&facility);
    }
    facility.UpdateOpeningRect();
}

CSolidFacility* CSolidDesign::AddFacility(std::unique_ptr<CSolidFacility> facility) {
    CSolidFacility* f = facility.get();
    SetUpFacility(*f);
    // The facility is in the owning list before the hooks hear of it.
    facilities.push_back(std::move(facility));
    if (sceneHooks) {
        sceneHooks->FacilityAdded(*f);
        if (f->wall && f->IsOpening()) sceneHooks->WallBandsRebuilt(*f->wall);
    }
    return f;
}

void CSolidDesign::DeleteFacility(CSolidFacility* facility) {
    auto it = std::find_if(facilities.begin(), facilities.end(), [&](const auto& f) { return f.get() == facility; });
    // A null or unknown pointer ends here, before it is dereferenced.
    if (it == facilities.end()) return;
    // Wall and opening state are read now because erase below destroys the facility, yet the
    // wall's bands must be rebuilt after that.
    CWall* wall = facility->wall;
    const bool opening = facility->IsOpening();
    if (wall) {
        Erase(wall->facilities, facility);
        Erase(wall->openings, facility);
    }
    if (sceneHooks) sceneHooks->FacilityRemoving(*facility);
    facilities.erase(it);
    if (sceneHooks && wall && opening) sceneHooks->WallBandsRebuilt(*wall);
}

void CSolidDesign::AttachFacility(CSolidFacility& facility, CWall& wall, int side, double offsetAlongWall) {
    CWall* previous = facility.wall;
    // Leaving the old lists first also covers attaching to the same wall again, which would
    // otherwise add a second entry.
    if (previous) {
        Erase(previous->facilities, &facility);
        Erase(previous->openings, &facility);
    }
    facility.wall = &wall;
    facility.wallSide = side;
    // The angle follows from the side, so side 1 gives 90; position.Y keeps its value, while Z is
    // reset to the wall line.
    facility.angle = NormalisedAngle(side * 90.0);
    facility.position.X = static_cast<float>(offsetAlongWall);
    facility.position.Z = 0;
    wall.facilities.push_back(&facility);
    if (facility.IsOpening()) wall.openings.push_back(&facility);
    facility.UpdateOpeningRect();
    if (sceneHooks) {
        sceneHooks->FacilityPlacementChanged(facility);
        if (facility.IsOpening()) {
            // The former wall has to close its hole; when it is the same wall, the single rebuild
            // below is enough.
            if (previous && previous != &wall) sceneHooks->WallBandsRebuilt(*previous);
            sceneHooks->WallBandsRebuilt(wall);
        }
    }
}

void CSolidDesign::DetachFacility(CSolidFacility& facility) {
    CWall* wall = facility.wall;
    if (!wall) return;
    // Must be computed while wall is still set; afterwards RoomPlacement would hand back the
    // wall-frame values as room values.
    const SRoomPlacement room = facility.RoomPlacement();
    facility.position = room.position;
    facility.angle = room.angle;
    Erase(wall->facilities, &facility);
    Erase(wall->openings, &facility);
    facility.wall = nullptr;
    facility.wallSide = -1;
    facility.UpdateOpeningRect();
    if (sceneHooks) {
        if (facility.IsOpening()) sceneHooks->WallBandsRebuilt(*wall);
        sceneHooks->FacilityPlacementChanged(facility);
    }
}

// The displacement is in the facility's own frame: for an attached one, X runs along the wall.
void CSolidDesign::MoveFacility(CSolidFacility& facility, const irr::core::vector3df& displacement) {
    facility.position += displacement;
    facility.UpdateOpeningRect();
    if (sceneHooks) sceneHooks->FacilityPlacementChanged(facility);
}

void CSolidDesign::RotateFacility(CSolidFacility& facility, float degrees) {
    facility.angle = NormalisedAngle(static_cast<double>(facility.angle) + degrees);
    // Keeps the side in step with the angle: 300 turned by 100 becomes 40, side 0. A free-standing
    // facility keeps -1.
    if (facility.wall) facility.wallSide = SideOf(facility.angle);
    facility.UpdateOpeningRect();
    if (sceneHooks) sceneHooks->FacilityPlacementChanged(facility);
}

void CSolidDesign::SetFacilityProperties(CSolidFacility& facility, float angle, int emissive, double customZoom,
                                         const irr::core::vector3df& size, const irr::core::vector3df& position) {
    // Normalised before SideOf reads it below; the opening rectangle is updated once all the
    // values it depends on are in place.
    facility.angle = NormalisedAngle(angle);
    facility.emissive = emissive;
    facility.customZoom = customZoom;
    facility.size = size;
    facility.position = position;
    if (facility.wall) facility.wallSide = SideOf(facility.angle);
    facility.UpdateOpeningRect();
    if (sceneHooks) {
        sceneHooks->FacilityEmissiveChanged(facility);
        sceneHooks->FacilityPlacementChanged(facility);
    }
}
