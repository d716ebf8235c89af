#pragma once
// The grid arithmetic of a ceiling: where grid lines lie and which cell a coordinate falls in,
// for one axis (columns or rows) given by its ordinary cell size and its special cells.
// A cell size of 0 or less with no special cell to carry the walk is malformed design data and
// raises CInvalidArgument instead of dividing by zero or looping.
#include "RGeometry.h"

// nearest(v) = floor(v + 0.5): design lengths to whole pixels.
int Nearest(double v);

// Offset of grid line i from line 0 (negative for i < 0), design units.
long long GridLine(int i, int cellSize, const SpecialGridCols& specials);
// The running sums of the specials' sizes (sums[k] = sizes of specials 0..k-1), when their
// indices ascend strictly; empty otherwise.
std::vector<long long> SpecialSums(const SpecialGridCols& specials);
// GridLine in logarithmic time with the specials' running sums (SpecialSums of the same list);
// falls back to the walk when the sums do not belong to a list of that size.
long long GridLine(int i, int cellSize, const SpecialGridCols& specials, const std::vector<long long>& sums);

struct SCellPos {
    int index = 0;      // the cell
    double offset = 0;  // x minus the cell's left line
    double width = 0;   // the cell's width
};
// The cell containing x; a coordinate exactly on a line lies in the cell right of it.
SCellPos CellAt(double x, int cellSize, const SpecialGridCols& specials);

struct SPixelCellPos {
    int index = 0;
    int offset = 0;  // pixels from the cell's left line
};
// The cell containing pixel p when lines lie at nearest(scale * GridLine).
SPixelCellPos PixelCellAt(int p, int cellSize, const SpecialGridCols& specials, double scale);

// Number of cells from start needed to cover length (at least 1).
int CellsToCover(int start, double length, int cellSize, const SpecialGridCols& specials);

// CellAt(b) - CellAt(a), plus 1 when b does not lie exactly on a grid line.
int CellCount(double a, double b, int cellSize, const SpecialGridCols& specials);

// A cell index computed from others (item cells, offsets, docks): indices beyond a billion cells
// are malformed design data (CInvalidArgument), never an int overflow.
int CellIndex(long long index);

// Width of cell i: the special's size where one has index i, else the cell size.
int CellWidth(int i, int cellSize, const SpecialGridCols& specials);
