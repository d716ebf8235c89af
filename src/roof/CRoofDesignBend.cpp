// The bent faces of grid mappings: each face is a small ceiling design of its own, standing
// upright along one edge of the mapping's region, on which the panels just outside the region
// reappear.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include "CRoofDesign.h"
#include "InvalidArgument.h"

namespace {

struct SRegion {
    int left, right, top, bottom;  // columns left..right-1, rows top..bottom-1
};

// The region's docking lines; a dock that names no special falls back to the cell lines the
// mapping's own outline reaches in the parent's grid.
SRegion RegionOf(const CRoofDesign& parent, const CRoofDesign& mapping) {
    RRect box;
    for (const RPoint& p : mapping.indentedOutline) box.Grow(parent.ToGrid(p));
    auto fallbackLow = [&](double v, bool columns) {
        return columns ? parent.ColumnAt(v).index : parent.RowAt(v).index;
    };
    auto fallbackHigh = [&](double v, bool columns) {
        const SCellPos c = columns ? parent.ColumnAt(v) : parent.RowAt(v);
        return c.offset != 0 ? c.index + 1 : c.index;
    };
    const bool haveBox = !box.IsEmpty();
    auto line = [&](const SpecialGridCol* dock, double v, bool columns, bool low) {
        if (dock) return dock->index;
        if (!haveBox) throw CInvalidArgument("grid mapping has neither a dock nor an outline");
        return low ? fallbackLow(v, columns) : fallbackHigh(v, columns);
    };
    return {CellIndex(line(mapping.dockLeft, box.left, true, true)), CellIndex(line(mapping.dockRight, box.right, true, false)),
            CellIndex(line(mapping.dockTop, box.top, false, true)), CellIndex(line(mapping.dockBottom, box.bottom, false, false))};
}

// Specials of [first, last] shifted to start at 0, or mirrored (count - 1 - shifted index,
// order reversed).
SpecialGridCols SideSpecials(const SpecialGridCols& src, int first, int last, bool mirrored) {
    SpecialGridCols out;
    auto from = std::lower_bound(src.begin(), src.end(), first,
                                 [](const SpecialGridCol& s, int v) { return s.index < v; });
    for (auto it = from; it != src.end() && it->index <= last; ++it)
        out.push_back({CellIndex(static_cast<long long>(it->index) - first), it->size});
    if (mirrored) {
        const long long count = static_cast<long long>(last) - first + 1;
        SpecialGridCols reversed;
        for (auto it = out.rbegin(); it != out.rend(); ++it) reversed.push_back({CellIndex(count - 1 - it->index), it->size});
        out.swap(reversed);
    }
    return out;
}

}  // namespace

std::vector<CTile*> CRoofDesign::TilesAlongSide(int side, long long L, long long R, long long T, long long B,
                                                const std::unordered_map<const CTile*, size_t>& order) const {
    // The tiles whose top-left cell lies in one row (top: row T-1, bottom: row B) and a column
    // range, or in one column (right: column R, left: column L-1) and a row range, found
    // through the row groups (ascending by row, members by column) instead of a walk over all
    // tiles for every side of every grid mapping.
    const bool horizontal = side == SIDE_TOP || side == SIDE_BOTTOM;
    const long long rowLo = horizontal ? (side == SIDE_TOP ? T - 1 : B) : T;
    const long long rowHi = horizontal ? rowLo + 1 : B;  // exclusive
    const long long columnLo = horizontal ? L : (side == SIDE_RIGHT ? R : L - 1);
    const long long columnHi = horizontal ? R : columnLo + 1;  // exclusive
    std::vector<CTile*> found;
    auto g = std::lower_bound(candiesSameTop.begin(), candiesSameTop.end(), rowLo,
                              [](const auto& group, long long row) { return group->top < row; });
    for (; g != candiesSameTop.end() && (*g)->top < rowHi; ++g) {
        const auto& members = (*g)->candies;
        auto m = std::lower_bound(members.begin(), members.end(), columnLo,
                                  [](const CTile* t, long long column) { return t->column < column; });
        for (; m != members.end() && (*m)->column < columnHi; ++m) found.push_back(*m);
    }
    // Copies keep the design order of their originals, so overlapping panels stack as before
    // (without an order, as found).
    if (!order.empty())
        std::sort(found.begin(), found.end(), [&](const CTile* a, const CTile* b) { return order.at(a) < order.at(b); });
    return found;
}

size_t CRoofDesign::BendTileCopies() const {
    std::unordered_map<const CTile*, size_t> noOrder;
    size_t copies = 0;
    for (const auto& child : children) {
        const SRegion r = RegionOf(*this, *child);
        for (int side = SIDE_TOP; side <= SIDE_LEFT; ++side)
            copies += TilesAlongSide(side, r.left, r.right, r.top, r.bottom, noOrder).size();
    }
    return copies;
}

void CRoofDesign::BuildBendDesigns() {
    std::unordered_map<const CTile*, size_t> tileOrder;
    if (!children.empty())
        for (size_t i = 0; i < tiles.size(); ++i) tileOrder[tiles[i].get()] = i;
    for (auto& child : children) {
        CRoofDesign& mapping = *child;
        const SRegion r = RegionOf(*this, mapping);
        const double t = mapping.bendHeight == 0 ? 200 : mapping.bendHeight;
        if (!(std::fabs(t) < 1e9)) throw CInvalidArgument("grid mapping bend height out of range");
        const double faceColumns = static_cast<double>(ColumnLine(r.right) - ColumnLine(r.left));
        const double faceRows = static_cast<double>(RowLine(r.bottom) - RowLine(r.top));

        for (int side = SIDE_TOP; side <= SIDE_LEFT; ++side) {
            const bool horizontal = side == SIDE_TOP || side == SIDE_BOTTOM;
            const bool mirrored = side == SIDE_BOTTOM || side == SIDE_LEFT;
            auto face = std::make_unique<CRoofDesign>(roof, &mapping);
            const double v = horizontal ? faceColumns : faceRows;
            face->columnSize = horizontal ? columnSize : rowSize;
            face->rowSize = static_cast<int32_t>(std::trunc(t));
            face->specialColumns = horizontal ? SideSpecials(specialColumns, r.left, r.right - 1, mirrored)
                                              : SideSpecials(specialRows, r.top, r.bottom - 1, mirrored);
            face->outline = {{0, 0}, {v, 0}, {v, t}, {0, t}};
            face->UpdateDerivedOutlines();
            face->UpdateGridBounds();
            face->UpdateCeilingPolygon();

            // Region lines and tile cells are at most a billion apart: long long arithmetic
            // cannot overflow.
            const long long L = r.left, R = r.right, T = r.top, B = r.bottom;
            for (CTile* tile : TilesAlongSide(side, L, R, T, B, tileOrder)) {
                const long long tc = tile->column, tr = tile->row;
                long long column;
                switch (side) {
                    case SIDE_TOP: column = tc - L; break;
                    case SIDE_BOTTOM: column = R - tc - 1; break;
                    case SIDE_RIGHT: column = tr - T; break;
                    default: column = B - tr - 1; break;
                }
                auto copy = std::make_unique<CTile>(face.get(), tile->type);
                copy->column = CellIndex(column);
                copy->row = 0;
                copy->rotation = 0;
                copy->width = horizontal ? tile->width : tile->height;
                copy->height = horizontal ? tile->height : tile->width;
                face->AddTile(std::move(copy));
            }
            mapping.sides[side] = std::move(face);
        }
    }
}
