#pragma once
// A ceiling appliance (for example a lamp). Its size is its candy type's. Free placement keeps
// the placed rectangle's left and top instead of snapping them to grid lines.
#include "CCandy.h"
#include "ObjectId.h"

class CSolidLight;

// Where a host lies: what a drag's preview changes and a cancelled drag puts back.
struct SHostPlace {
    int column = 0;
    int row = 0;
    int lastColumn = 0;
    int lastRow = 0;
    RRect placedRect;
    SIntRect pixelRect;
};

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

    // The drag preview: the host drawn at `from` moved by (dx, dy) in grid space, its cells
    // unchanged; its light follows. Returns the union of the old and new pixel rectangles.
    SIntRect PreviewOffset(const SHostPlace& from, double dx, double dy);
    SHostPlace Place() const;
    // Back to a place taken before (and the light with it); the union of the pixel rectangles.
    SIntRect RestorePlace(const SHostPlace& place);

    // Centre of the placed rectangle in grid space.
    RPoint Centre() const;

    int key = 0;  // the host application's key (AddHost, "_df")
    CSolidLight* light = nullptr;  // owned by the design's lights list; refers back
    bool freePlacement = false;
    CObjectId objectId;
};
