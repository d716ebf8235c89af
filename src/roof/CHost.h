#pragma once
// A ceiling appliance (for example a lamp). Its size is its candy type's. Free placement keeps
// the placed rectangle's left and top instead of snapping them to grid lines.
#include "CCandy.h"

class CSolidLight;

class CHost : public CCandy {
public:
    using CCandy::CCandy;

    double SizeX() const;
    double SizeY() const;
    // Own flag, or a strip ceiling (free layout).
    bool IsPlacedFreely() const;

    // Grid placement: cells covered and placed rectangle from column and row; free placement:
    // right and bottom from the kept left and top.
    void LayoutHost();
    void LayoutHostPixels();

    // Host operations. Each re-lays out the host, recomputes its pixel rectangle when the pixel
    // scale is above 0, moves the host's light (through the roof's IHostLightLink) and returns
    // the union of the old and new pixel rectangles for repainting.
    SIntRect MoveByCells(int rows, int columns);
    SIntRect MoveByOffset(double dx, double dy);
    SIntRect Turn(int degrees);

    // Centre of the placed rectangle in grid space.
    RPoint Centre() const;

    int key = 0;  // the host application's key (AddHost, "_df")
    CSolidLight* light = nullptr;  // owned by the design's lights list; refers back
    bool freePlacement = false;
};
