#pragma once
// Where an object stood in the design's lists when it was taken out, so that it can go back to
// the same place: the file written after it came back is the file written before it left.
#include <cstddef>

class CWall;

struct SFacilitySlot {
    std::size_t index = 0;        // in the design's facilities
    std::ptrdiff_t wallIndex = -1;     // in its wall's facilities; -1 when free-standing
    std::ptrdiff_t openingIndex = -1;  // in its wall's openings; -1 when not one
};

struct SLightSlot {
    bool simpleSet = false;  // defaultLights (simple lighting) rather than lights
    std::size_t index = 0;
};

struct SFlatFacilitySlot {
    CWall* wall = nullptr;
    std::size_t index = 0;  // in the wall's flatFacilities
};
