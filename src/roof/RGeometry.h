#pragma once
// Small geometry records of the ceiling model: points, rectangles of doubles, inclusive integer
// rectangles (cells, pixels) and grid columns or rows with a width of their own.
#include <vector>

struct RPoint {
    double x = 0;
    double y = 0;
};

// left, top, right, bottom. The empty rectangle has its edges inverted at the 32-bit extremes so
// that growing it by a first point gives that point.
struct RRect {
    double left = 2147483647.0;
    double top = 2147483647.0;
    double right = -2147483648.0;
    double bottom = -2147483648.0;

    static RRect Empty() { return RRect(); }
    bool IsEmpty() const { return left > right || top > bottom; }
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    void Grow(const RPoint& p) {
        if (p.x < left) left = p.x;
        if (p.x > right) right = p.x;
        if (p.y < top) top = p.y;
        if (p.y > bottom) bottom = p.y;
    }
};

// An inclusive integer rectangle: cells (first column, first row, last column, last row) or
// pixels. The unset rectangle is the one an item's pixel rectangle starts with.
struct SIntRect {
    int left = 2147483647;
    int top = 2147483647;
    int right = -2147483647;
    int bottom = -2147483647;

    bool IsEmpty() const { return left > right || top > bottom; }
    // Union of two rectangles; an empty side gives the other.
    static SIntRect Union(const SIntRect& a, const SIntRect& b) {
        if (a.IsEmpty()) return b;
        if (b.IsEmpty()) return a;
        SIntRect r;
        r.left = a.left < b.left ? a.left : b.left;
        r.top = a.top < b.top ? a.top : b.top;
        r.right = a.right > b.right ? a.right : b.right;
        r.bottom = a.bottom > b.bottom ? a.bottom : b.bottom;
        return r;
    }
};

// Bounds of a point list; the empty rectangle for no points.
inline RRect BoundsOf(const std::vector<RPoint>& points) {
    RRect r;
    for (const RPoint& p : points) r.Grow(p);
    return r;
}

// A grid column (or row) with a width of its own. Lists of them stay in ascending index order.
struct SpecialGridCol {
    int index = 0;  // may be negative
    int size = 0;   // mm
};

using SpecialGridCols = std::vector<SpecialGridCol>;
