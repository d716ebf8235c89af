#pragma once
// The cells a grid appliance leaves when it moves. Where it now covers a panel, the user expects
// the ceiling it left to look the same: the cells it left get panels of that type instead of the
// bare ceiling. The host application hears of them through PlaceTiles, after the move.
#include <vector>
#include "RGeometry.h"

class CCandyType;
class CRoofDesign;
class CTile;

struct SVacatedFill {
    CCandyType* type = nullptr;  // the panel type found under the new place
    int rotation = 0;
    std::vector<SIntRect> cells;  // the cells of each panel laid (inclusive), in laying order
    std::vector<CTile*> tiles;    // the panels laid, now the design's
    SIntRect pixels;              // their pixel rectangles together (empty before the image exists)

    bool Empty() const { return cells.empty(); }
};

// Lays panels of the type under `covered` (the appliance's cells now) into `vacated` (its cells
// before the move): whole panels from the block's first cell, each only where it fits in the
// block, covers no cell the appliance still covers and meets no panel already there. Nothing is
// laid when no panel lies under the new place.
SVacatedFill FillVacatedCells(CRoofDesign& design, const SIntRect& vacated, const SIntRect& covered);
