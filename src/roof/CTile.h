#pragma once
// A ceiling panel in grid cells.
#include "CCandy.h"

class CTile : public CCandy {
public:
    using CCandy::CCandy;

    double SizeX() const { return AlongX(rotation, width, height); }
    double SizeY() const { return AlongY(rotation, width, height); }

    // Cells covered and placed rectangle from column, row, size and rotation.
    void LayoutTile();
    // Pixel rectangle at the design's pixel scale.
    void LayoutTilePixels();

    int width = 0;   // mm, the panel's own size (or the candy type's)
    int height = 0;
};
