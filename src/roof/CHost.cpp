/*
 * Keeps a host's cells, grid rectangle, pixel rectangle and light in step. A move or turn changes
 * the inputs, then Relayout runs LayoutHost, LayoutHostPixels and the light link in that order,
 * since the later steps use what the earlier ones set. A drag goes round this: Place takes a
 * snapshot, PreviewOffset shifts only the rectangles, and RestorePlace puts the snapshot back. The
 * operations that change the host save pixelRect first, so the repaint area also covers the old
 * spot.
 */
#include "CHost.h"
#include <algorithm>
#include "CCandyType.h"
#include "CRoof.h"
#include "CRoofDesign.h"
#include "IHostLightLink.h"

double CHost::SizeX() const {
    return type ? AlongX(rotation, type->width, type->height) : 0;
}

double CHost::SizeY() const {
    return type ? AlongY(rotation, type->width, type->height) : 0;
}

bool CHost::IsPlacedFreely() const {
    return freePlacement || (design->roof && design->roof->freeLayout);
}

// The direction depends on the placement: on the grid, column and row are the input and the
// rectangle follows; placed freely, left and top are the input and the cells follow.
void CHost::LayoutHost() {
    const CRoofDesign& d = *design;
    if (!IsPlacedFreely()) {
        // The last cell is inclusive: column 3 covering 2 cells ends at 4. The sum is made in long
        // long because an unplaced host's column is 2147483647.
        lastColumn = CellIndex(static_cast<long long>(column) + CellsToCover(column, SizeX(), d.columnSize, d.specialColumns) - 1);
        lastRow = CellIndex(static_cast<long long>(row) + CellsToCover(row, SizeY(), d.rowSize, d.specialRows) - 1);
        placedRect.left = static_cast<double>(d.ColumnLine(column));
        placedRect.top = static_cast<double>(d.RowLine(row));
    }
    placedRect.right = placedRect.left + SizeX();
    placedRect.bottom = placedRect.top + SizeY();
    if (IsPlacedFreely() && d.columnSize > 0 && d.rowSize > 0) {
        // The cells a free host lies over, so that cell-based code sees it where it is.
        const SCellPos left = d.ColumnAt(placedRect.left), right = d.ColumnAt(placedRect.right);
        const SCellPos top = d.RowAt(placedRect.top), bottom = d.RowAt(placedRect.bottom);
        column = left.index;
        row = top.index;
        // A right edge exactly on a grid line does not touch the cell beyond it: from column 1 to
        // the line of column 3, the last column is 2. The max keeps a host without width from
        // ending before it starts.
        lastColumn = std::max(column, right.offset == 0 ? right.index - 1 : right.index);
        lastRow = std::max(row, bottom.offset == 0 ? bottom.index - 1 : bottom.index);
    }
}

void CHost::LayoutHostPixels() {
    const CRoofDesign& d = *design;
    if (IsPlacedFreely()) {
        pixelRect.left = Nearest(d.pixelScaleX * placedRect.left);
        pixelRect.top = Nearest(d.pixelScaleY * placedRect.top);
    } else {
        pixelRect.left = Nearest(d.pixelScaleX * d.ColumnLine(column));
        pixelRect.top = Nearest(d.pixelScaleY * d.RowLine(row));
    }
    // Inclusive edge: 60 pixels from 10 end at 69. The size is rounded apart from the position, so
    // it stays the same wherever the host lies.
    pixelRect.right = Nearest(d.pixelScaleX * SizeX()) + pixelRect.left - 1;
    pixelRect.bottom = Nearest(d.pixelScaleY * SizeY()) + pixelRect.top - 1;
}

RPoint CHost::Centre() const {
    return {(placedRect.left + placedRect.right) / 2, (placedRect.top + placedRect.bottom) / 2};
}

namespace {

// The common tail of the host operations.
SIntRect Relayout(CHost& host, const SIntRect& before) {
    host.LayoutHost();
    if (host.design->pixelScale > 0) host.LayoutHostPixels();
    CRoof* roof = host.design->roof;
    if (host.light && roof && roof->lightLink) roof->lightLink->PlaceHostLight(host);
    return SIntRect::Union(before, host.pixelRect);
}

}  // namespace

SIntRect CHost::MoveByCells(int rows, int columns) {
    const SIntRect before = pixelRect;
    row = CellIndex(static_cast<long long>(row) + rows);
    lastRow = CellIndex(static_cast<long long>(lastRow) + rows);
    column = CellIndex(static_cast<long long>(column) + columns);
    lastColumn = CellIndex(static_cast<long long>(lastColumn) + columns);
    return Relayout(*this, before);
}

SIntRect CHost::MoveByOffset(double dx, double dy) {
    const SIntRect before = pixelRect;
    placedRect.left += dx;
    placedRect.right += dx;
    placedRect.top += dy;
    placedRect.bottom += dy;
    // LayoutHost then snaps to that cell's lines. With columns 300 wide from 0, a host at 300
    // moved by 200 stays there, and moved by 350 it lands on 600.
    if (!IsPlacedFreely()) {
        // A host on the grid follows the cell its moved corner falls in.
        column = design->ColumnAt(placedRect.left).index;
        row = design->RowAt(placedRect.top).index;
    }
    return Relayout(*this, before);
}

SIntRect CHost::Turn(int degrees) {
    const SIntRect before = pixelRect;
    // Brings negative sums into 0 to 359 as well: 0 turned by -90 gives 270, a value AlongX and
    // AlongY recognise.
    rotation = ((rotation + degrees) % 360 + 360) % 360;
    return Relayout(*this, before);
}

namespace {

void PlaceLight(CHost& host) {
    CRoof* roof = host.design->roof;
    if (host.light && roof && roof->lightLink) roof->lightLink->PlaceHostLight(host);
}

}  // namespace

SHostPlace CHost::Place() const {
    return {column, row, lastColumn, lastRow, placedRect, pixelRect};
}

SIntRect CHost::RestorePlace(const SHostPlace& place) {
    const SIntRect before = pixelRect;
    column = place.column;
    row = place.row;
    lastColumn = place.lastColumn;
    lastRow = place.lastRow;
    placedRect = place.placedRect;
    pixelRect = place.pixelRect;
    PlaceLight(*this);
    return SIntRect::Union(before, pixelRect);
}

SIntRect CHost::PreviewOffset(const SHostPlace& from, double dx, double dy) {
    const SIntRect before = pixelRect;
    // Starts from the snapshot, so dx and dy are totals since the drag began: calls with 5 and
    // then 8 leave the host 8 away, not 13.
    placedRect = from.placedRect;
    placedRect.left += dx;
    placedRect.right += dx;
    placedRect.top += dy;
    placedRect.bottom += dy;
    const CRoofDesign& d = *design;
    // LayoutHostPixels would not do here: for a host on the grid it uses the unchanged cells and
    // would draw it at its old place.
    if (d.pixelScale > 0) {
        pixelRect.left = Nearest(d.pixelScaleX * placedRect.left);
        pixelRect.top = Nearest(d.pixelScaleY * placedRect.top);
        pixelRect.right = Nearest(d.pixelScaleX * SizeX()) + pixelRect.left - 1;
        pixelRect.bottom = Nearest(d.pixelScaleY * SizeY()) + pixelRect.top - 1;
    }
    PlaceLight(*this);
    return SIntRect::Union(before, pixelRect);
}
