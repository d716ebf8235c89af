/*
 * Turns pointer positions into grid-aligned results, one axis at a time. The overloads that take a
 * host or a panel type only pick the column or row data of the design and pass it to the one-axis
 * versions. A host's raw delta is snapped to quarter cells, and clamping then relies on that, as
 * it hands back an in-range delta unchanged. Painting instead splits a range of cells into
 * panel-sized hops. Neither hosts nor designs are modified; results leave through return values
 * and reference parameters.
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
    // Written as a negation so that a NaN width is caught as well as zero, before the division
    // below.
    if (!(quarter > 0)) return raw;
    // Four quarters would be the next cell's line: the host stays in the cell it was dragged to.
    const double quarters = std::min(3.0, std::floor(cell.offset / quarter + 0.5));
    // With 600 mm cells, p = 0 and raw = 700, the offset is 100 in cell 1 and rounds to one
    // quarter, giving 750. An offset of 580 would round to four quarters and is held at three,
    // 450.
    return target - cell.offset + quarters * quarter - p;
}

RPoint SnapHostDelta(const CHost& host, const RPoint& raw) {
    const CRoofDesign& d = *host.design;
    const bool freely = host.IsPlacedFreely();
    return {SnapHostDelta(host.placedRect.left, raw.x, freely, d.columnSize, d.specialColumns),
            SnapHostDelta(host.placedRect.top, raw.y, freely, d.rowSize, d.specialRows)};
}

int LastStartCell(int firstCell, int lastCell, double size, int cellSize, const SpecialGridCols& specials) {
    // Walks back from the last cell: with cells 0..9 of 600 mm and size 1200, start 9 would reach
    // cell 10, so the result is 8.
    int start = lastCell;
    while (start > firstCell && start + CellsToCover(start, size, cellSize, specials) - 1 > lastCell) --start;
    return start;
}

double ClampHostDelta(double p, double delta, double size, bool freely, int cellSize,
                      const SpecialGridCols& specials, int firstCell, int lastCell) {
    if (firstCell > lastCell) return delta;
    const double low = static_cast<double>(GridLine(firstCell, cellSize, specials));
    const double target = p + delta;
    if (freely) {
        // Keeps high from dropping below low when the host is larger than the ceiling, which
        // std::clamp requires; such a host lands on low.
        const double high = std::max(low, static_cast<double>(GridLine(lastCell + 1, cellSize, specials)) - size);
        return std::clamp(target, low, high) - p;
    }
    const int lastStart = LastStartCell(firstCell, lastCell, size, cellSize, specials);
    const int cell = CellAt(target, cellSize, specials).index;
    if (cell < firstCell) return low - p;
    const double edge = static_cast<double>(GridLine(lastStart, cellSize, specials));
    const double end = static_cast<double>(GridLine(lastCell + 1, cellSize, specials));
    // Even in the last start cell a quarter offset can push the far side out: in cells 0..9 of 600
    // mm, a 1200 mm host at 4950 would end at 6150, past 6000, so it goes back to 4800. A 1000 mm
    // host may stay there.
    if (cell > lastStart || (cell == lastStart && target + size > end && target > edge)) return edge - p;
    return delta;
}

// Measures from the given rectangle, not from host.placedRect as SnapHostDelta does, so delta must
// be relative to that same start.
RPoint ClampHostDelta(const CHost& host, const RRect& from, const RPoint& delta) {
    const CRoofDesign& d = *host.design;
    const bool freely = host.IsPlacedFreely();
    const SIntRect& cells = d.cellRect;
    return {ClampHostDelta(from.left, delta.x, host.SizeX(), freely, d.columnSize, d.specialColumns, cells.left,
                           cells.right),
            ClampHostDelta(from.top, delta.y, host.SizeY(), freely, d.rowSize, d.specialRows, cells.top,
                           cells.bottom)};
}

void HostCellDelta(const CHost& host, const RPoint& delta, int& columns, int& rows) {
    const CRoofDesign& d = *host.design;
    const SCellPos column = d.ColumnAt(host.placedRect.left + delta.x);
    const SCellPos row = d.RowAt(host.placedRect.top + delta.y);
    // host.column and host.row must still belong to placedRect, or the difference mixes two
    // positions.
    columns = column.index - host.column;
    rows = row.index - host.row;
}

SPaintSpan PaintSpan(int pressCell, int currentCell, double panelLength, int cellSize,
                     const SpecialGridCols& specials) {
    SPaintSpan span;
    const int low = std::min(pressCell, currentCell);
    const int high = std::max(pressCell, currentCell);
    span.first = low;
    span.last = low - 1;
    // Advancing relies on count being at least 1. Pressing at 7 and dragging to 3 with two-cell
    // panels gives hops 3..4, 5..6 and 7..8, so last is 8.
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

SPaintSpan PaintSpan(int pressCell, int currentCell, double panelLength, int cellSize,
                     const SpecialGridCols& specials, int firstCell, int lastCell) {
    // Passing this test also proves firstCell <= lastCell, which the clamp below needs.
    if (pressCell < firstCell || pressCell > lastCell) return SPaintSpan();
    SPaintSpan span = PaintSpan(pressCell, std::clamp(currentCell, firstCell, lastCell), panelLength, cellSize,
                                specials);
    while (!span.hops.empty() && span.hops.back().last > lastCell) span.hops.pop_back();
    if (span.hops.empty()) return SPaintSpan();
    // Dropped hops still count in last: if lastCell is 7, hop 7..8 goes and last returns to 6.
    span.last = span.hops.back().last;
    return span;
}

void PaintSpans(const CRoofDesign& design, const CCandyType& type, int pressColumn, int pressRow, int column,
                int row, SPaintSpan& columns, SPaintSpan& rows) {
    const int rotation = type.GetRotation();
    const SIntRect& cells = design.cellRect;
    columns = PaintSpan(pressColumn, column, CCandy::AlongX(rotation, type.width, type.height), design.columnSize,
                        design.specialColumns, cells.left, cells.right);
    rows = PaintSpan(pressRow, row, CCandy::AlongY(rotation, type.width, type.height), design.rowSize,
                     design.specialRows, cells.top, cells.bottom);
    // A block needs both axes: a stroke started beside the ceiling on one of them paints nothing.
    if (columns.Empty() || rows.Empty()) columns = rows = SPaintSpan();
}
