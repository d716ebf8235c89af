#pragma once
// The panels one ceiling edit took out and the panels it laid, kept so that the edit can be taken
// back and done again with the same panel objects at the same list positions, and what the host
// application hears each way: undoing lays the panels that were there before through PlaceTiles
// (one call per product and turn where they form one block, else one per panel) and empties
// cells that were empty before through RemoveTiles; redoing repeats the edit's own PlaceTiles.
// A paint stroke is one; so are panels laid into cells an appliance left when it moved.
#include <memory>
#include <string>
#include <vector>
#include "RGeometry.h"

class CRoofDesign;
class CTile;

// One PlaceTiles call.
struct SPlaceTilesCall {
    int candyTypeKey = 0;
    int angle = 0;
    std::string columns, rows;
};

class CTileChange {
public:
    explicit CTileChange(CRoofDesign& ceiling) : ceiling_(&ceiling) {}
    ~CTileChange();
    CTileChange(const CTileChange&) = delete;
    CTileChange& operator=(const CTileChange&) = delete;

    // ---- Recording the edit, in the order it happens ----
    // Takes the tile out of the ceiling and keeps it; its former pixel rectangle.
    SIntRect TakeOut(CTile* tile);
    // A tile the edit laid (in the ceiling now).
    void Laid(CTile* tile);
    // The block of cells the laid tiles cover and the host call that laid them; ends the record.
    void Finish(const SIntRect& laidCells, const SPlaceTilesCall& placed);

    // ---- Taking it back and doing it again ----
    // Why Undo cannot run: cells that were empty must be emptied and the host gave no way to.
    std::string UndoBlocked() const;
    // Each changes the ceiling, repaints the changed region of its image and calls the host.
    void Undo();
    void Redo();

    // The host calls of an undo, in order (RemoveTiles as a call with key -1 and angle 0).
    std::vector<SPlaceTilesCall> UndoCalls() const;
    bool EmptiesCells() const { return emptiesCells_; }
    // The laid panels are the ones taken out (same products, turns, cells and sizes).
    bool ChangesNothing() const;
    // For an edit that changed nothing: the panels taken out go back in place of the laid ones,
    // which go with this object, so that the ceiling keeps its own panel objects.
    void KeepOriginals();
    const SIntRect& LaidCells() const { return laidCells_; }
    std::size_t Bytes() const;

private:
    struct SKept {
        CTile* tile = nullptr;
        std::unique_ptr<CTile> owned;  // set while the tile is out of the ceiling
        size_t index = 0;              // its list position when it went
    };
    SIntRect TakeOutAll(std::vector<SKept>& list, bool newestFirst);
    SIntRect PutBackAll(std::vector<SKept>& list, bool newestFirst);
    void Repaint(const SIntRect& pixels);

    CRoofDesign* ceiling_;
    std::vector<SKept> removed_, laid_;
    SIntRect laidCells_;
    SPlaceTilesCall placed_;
    bool emptiesCells_ = false;
};
