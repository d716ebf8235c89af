/*
 * Turns drags into grid moves and runs of panels, working out each axis on its own through the
 * grid arithmetic. A host's raw drag is snapped first, and the resulting delta is what
 * HostCellDelta converts to whole cells. Painting instead lays panels end to end over the dragged
 * cells.
 */
#include "DragArithmetic.h"
#include <algorithm>
#include <cmath>
#include "CCandyType.h"
#include "CHost.h"
#include "CRoofDesign.h"
#include "GridArithmetic.h"

double SnapHostDelta(double p, double raw, bool freely, int cellSize, const SpecialGridCols& specials) {
    if (freely) return raw;
    const double target = p + raw;
    const SCellPos cell = CellAt(target, cellSize, specials);
    const double quarter = cell.width / 4;
    // A special cell of size 0 has no quarters to divide by, so the raw delta stands.
    if (!(quarter > 0)) return raw;
    // Four quarters would be the next cell's line: the host stays in the cell it was dragged to.
    const double quarters = std::min(3.0, std::floor(cell.offset / quarter + 0.5));
    // With 600 mm cells, p = 600 and raw = 400 give offset 400, nearest quarter 3, and a delta of
    // 1000 - 400 + 450 - 600 = 450.
    return target - cell.offset + quarters * quarter - p;
}

RPoint SnapHostDelta(const CHost& host, const RPoint& raw) {
    const CRoofDesign& d = *host.design;
    const bool freely = host.IsPlacedFreely();
    return {SnapHostDelta(host.placedRect.left, raw.x, freely, d.columnSize, d.specialColumns),
            SnapHostDelta(host.placedRect.top, raw.y, freely, d.rowSize, d.specialRows)};
}

void HostCellDelta(const CHost& host, const RPoint& delta, int& columns, int& rows) {
    const CRoofDesign& d = *host.design;
    const SCellPos column = d.ColumnAt(host.placedRect.left + delta.x);
    const SCellPos row = d.RowAt(host.placedRect.top + delta.y);
    columns = column.index - host.column;
    rows = row.index - host.row;
}

// Dragging from cell 5 back to 3 with 1200 mm panels on 600 mm cells gives hops 3-4 and 5-6, so
// last is 6.
SPaintSpan PaintSpan(int pressCell, int currentCell, double panelLength, int cellSize,
                     const SpecialGridCols& specials) {
    SPaintSpan span;
    const int low = std::min(pressCell, currentCell);
    const int high = std::max(pressCell, currentCell);
    span.first = low;
    span.last = low - 1;
    // Each count is at least 1, so the loop ends; the 64-bit start lets CellIndex reject a far
    // cell before it overflows an int.
    for (long long start = low; start <= high;) {
        const int count = CellsToCover(static_cast<int>(start), panelLength, cellSize, specials);
        SPaintHop hop;
        hop.first = static_cast<int>(start);
        hop.last = CellIndex(start + count - 1);
        span.hops.push_back(hop);
        span.last = hop.last;
        start += count;
    }
    return span;
}

void PaintSpans(const CRoofDesign& design, const CCandyType& type, int pressColumn, int pressRow, int column,
                int row, SPaintSpan& columns, SPaintSpan& rows) {
    const int rotation = type.GetRotation();
    columns = PaintSpan(pressColumn, column, CCandy::AlongX(rotation, type.width, type.height), design.columnSize,
                        design.specialColumns);
    // Rows are covered independently of columns, so a special row changes only the row hops.
    rows = PaintSpan(pressRow, row, CCandy::AlongY(rotation, type.width, type.height), design.rowSize,
                     design.specialRows);
}
