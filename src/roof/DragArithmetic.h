#pragma once
// What the drag gestures of the view compute on a ceiling's grid: the snapped move of a host
// along one axis, and the panels that cover a painted range of cells.
#include <vector>
#include "RGeometry.h"

class CHost;
class CRoofDesign;
class CCandyType;

// The delta along one axis that brings a host at position p (its placed rectangle's left or top,
// grid space) near p + raw: freely placed hosts (own flag or a free-layout ceiling) move by raw;
// hosts on the grid land on the nearest quarter of the cell that p + raw falls in (its own size
// for a special column or row), never on the cell's far line, so the cell stays the one the
// host was dragged into.
double SnapHostDelta(double p, double raw, bool freely, int cellSize, const SpecialGridCols& specials);

// Both axes for a host: x over the columns, y over the rows.
RPoint SnapHostDelta(const CHost& host, const RPoint& raw);

// A snapped delta along one axis held to the ceiling's cells firstCell..lastCell: a host of
// `size` at p on the grid ends with all the cells it covers among them (in the first cell when it
// is larger than the ceiling), landing on the edge cell's line when the pointer is beyond it; a
// freely placed host keeps its rectangle within the cells' lines. No cells (an empty ceiling):
// the delta as it is.
double ClampHostDelta(double p, double delta, double size, bool freely, int cellSize,
                      const SpecialGridCols& specials, int firstCell, int lastCell);

// The last of the cells firstCell..lastCell that an item of `size` may start in and still end
// among them (firstCell when it is larger than all of them).
int LastStartCell(int firstCell, int lastCell, double size, int cellSize, const SpecialGridCols& specials);

// Both axes for a host starting at `from` (grid space), on its ceiling's cell rectangle.
RPoint ClampHostDelta(const CHost& host, const RRect& from, const RPoint& delta);

// The whole cells a host on the grid moves by for a snapped delta: the cell its moved corner
// lands in, less the cell it starts in (special columns and rows counted with their sizes).
void HostCellDelta(const CHost& host, const RPoint& delta, int& columns, int& rows);

// One panel of a painted range along one axis: the cells it covers.
struct SPaintHop {
    int first = 0;
    int last = 0;
};

// The painted range along one axis: from the press cell to the current cell in either
// direction, covered by whole panels laid from the range's lower end, each spanning the cells
// its length needs. first..last is the range the panels cover (last may lie beyond the current
// cell when the last panel needs it).
struct SPaintSpan {
    int first = 0;
    int last = -1;
    std::vector<SPaintHop> hops;

    bool Empty() const { return hops.empty(); }
};

SPaintSpan PaintSpan(int pressCell, int currentCell, double panelLength, int cellSize,
                     const SpecialGridCols& specials);

// The same held to the ceiling's cells firstCell..lastCell: a press outside them paints nothing,
// a pointer beyond them paints up to the edge, and a panel that would stick out past the last
// cell is left out.
SPaintSpan PaintSpan(int pressCell, int currentCell, double panelLength, int cellSize,
                     const SpecialGridCols& specials, int firstCell, int lastCell);

// The painted block of a panel type at its current rotation (its rotation swaps width and
// height), columns and rows, held to the design's cell rectangle.
void PaintSpans(const CRoofDesign& design, const CCandyType& type, int pressColumn, int pressRow, int column,
                int row, SPaintSpan& columns, SPaintSpan& rows);
