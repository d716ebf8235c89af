/*
 * Walks the vacated block row by row, copying the first panel found under the appliance's new
 * place into each free spot, and returns a record of what was laid.
 */
#include "VacatedCells.h"

#include <memory>
#include "CRoofDesign.h"
#include "CTile.h"
#include "DragArithmetic.h"

namespace {

// Edges are inclusive: columns 0..2 and 2..4 meet, 0..2 and 3..5 do not.
bool Meet(const SIntRect& a, const SIntRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

SVacatedFill FillVacatedCells(CRoofDesign& design, const SIntRect& vacated, const SIntRect& covered) {
    SVacatedFill fill;
    if (vacated.IsEmpty() || covered.IsEmpty()) return fill;
    const std::vector<CTile*> under = design.CollectTiles(covered);
    if (under.empty()) return fill;
    const CTile& model = *under.front();
    // Set before any panel is laid, so a non-null type does not mean cells were filled; Empty()
    // tells that.
    fill.type = model.type;
    fill.rotation = model.rotation;
    const SPaintSpan columns = PaintSpan(vacated.left, vacated.right, model.SizeX(), design.columnSize,
                                         design.specialColumns, vacated.left, vacated.right);
    const SPaintSpan rows =
        PaintSpan(vacated.top, vacated.bottom, model.SizeY(), design.rowSize, design.specialRows, vacated.top,
                  vacated.bottom);
    for (const SPaintHop& row : rows.hops)
        for (const SPaintHop& column : columns.hops) {
            const SIntRect block{column.first, row.first, column.last, row.last};
            // One shared cell rejects the whole block: in the same rows, with columns 2..5
            // covered, block 1..2 is skipped and 0..1 may be laid.
            if (Meet(block, covered) || !design.CollectTiles(block).empty()) continue;
            auto tile = std::make_unique<CTile>(&design, model.type);
            tile->rotation = model.rotation;
            tile->column = column.first;
            tile->row = row.first;
            tile->width = model.width;
            tile->height = model.height;
            // The design takes ownership here; only the raw pointer is kept.
            CTile* laid = design.AddTile(std::move(tile));
            fill.cells.push_back(block);
            fill.tiles.push_back(laid);
            if (design.pixelScale > 0) fill.pixels = SIntRect::Union(fill.pixels, laid->pixelRect);
        }
    return fill;
}
