/*
 * Turns a tile's cell and size into the last cells it covers, its grid rectangle and its inclusive
 * pixel rectangle, reading the grid from its design.
 */
#include "CTile.h"
#include "CRoofDesign.h"

void CTile::LayoutTile() {
    const CRoofDesign& d = *design;
    lastColumn = CellIndex(static_cast<long long>(column) + CellsToCover(column, SizeX(), d.columnSize, d.specialColumns) - 1);
    lastRow = CellIndex(static_cast<long long>(row) + CellsToCover(row, SizeY(), d.rowSize, d.specialRows) - 1);
    placedRect.left = static_cast<double>(d.ColumnLine(column));
    placedRect.top = static_cast<double>(d.RowLine(row));
    placedRect.right = placedRect.left + SizeX();
    placedRect.bottom = placedRect.top + SizeY();
}

void CTile::LayoutTilePixels() {
    const CRoofDesign& d = *design;
    pixelRect.left = Nearest(d.pixelScaleX * d.ColumnLine(column));
    pixelRect.top = Nearest(d.pixelScaleY * d.RowLine(row));
    // Size is rounded separately from position, so tiles of equal size get equal pixel widths
    // wherever they start.
    pixelRect.right = Nearest(d.pixelScaleX * SizeX()) + pixelRect.left - 1;
    pixelRect.bottom = Nearest(d.pixelScaleY * SizeY()) + pixelRect.top - 1;
}
