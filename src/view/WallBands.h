#pragma once
// Bands named by their place on the wall: the tile-size command and the wall-tile and waistline
// drops act on the band with one index on one wall or on every wall that has one (walls read
// from a file need not all have the same bands).
#include <cstddef>
#include "CSolidDesign.h"

// The band's index on its wall; the number of bands when it is not one of them.
inline size_t BandIndex(const CWall& wall, const CWallPart* part) {
    for (size_t i = 0; i < wall.parts.size(); ++i)
        if (wall.parts[i].get() == part) return i;
    return wall.parts.size();
}

// Calls act(band) for the band `index` of onlyWall, or of every wall when onlyWall is null.
template <class Act>
void ForEachBandAt(CSolidDesign& design, const CWall* onlyWall, size_t index, Act act) {
    for (const auto& wall : design.walls) {
        if (onlyWall && wall.get() != onlyWall) continue;
        if (index < wall->parts.size()) act(*wall->parts[index]);
    }
}
