#pragma once
// Everything the gestures, the menu commands and the object properties dialog change of a 3D
// facility: where it stands, how it is turned and sized, its wall and its place in that wall's
// lists, its brightness and zoom.
#include <cstddef>
#include <vector3d.h>

class CSolidFacility;
class CWall;

struct SFacilityPlacement {
    irr::core::vector3df position;
    irr::core::vector3df size;
    float angle = 0;
    CWall* wall = nullptr;
    int wallSide = -1;
    std::ptrdiff_t wallIndex = -1;     // in wall->facilities
    std::ptrdiff_t openingIndex = -1;  // in wall->openings
    double customZoom = -1.0;
    int emissive = 0;

    static SFacilityPlacement Of(const CSolidFacility& facility);
    bool operator==(const SFacilityPlacement& other) const;
    bool operator!=(const SFacilityPlacement& other) const { return !(*this == other); }
};
