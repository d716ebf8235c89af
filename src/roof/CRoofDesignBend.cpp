// The bent faces of grid mappings: each face is a small ceiling design of its own, standing
// upright along one edge of the mapping's region, on which the panels just outside the region
// reappear.
#include <cmath>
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
    for (const SpecialGridCol& s : src)
        if (s.index >= first && s.index <= last) out.push_back({CellIndex(static_cast<long long>(s.index) - first), s.size});
    if (mirrored) {
        const long long count = static_cast<long long>(last) - first + 1;
        SpecialGridCols reversed;
        for (auto it = out.rbegin(); it != out.rend(); ++it) reversed.push_back({CellIndex(count - 1 - it->index), it->size});
        out.swap(reversed);
    }
    return out;
}

}  // namespace

void CRoofDesign::BuildBendDesigns() {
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
            for (const auto& tile : tiles) {
                const long long tc = tile->column, tr = tile->row;
                long long column;
                bool take;
                switch (side) {
                    case SIDE_TOP:
                        take = tr == T - 1 && tc >= L && tc < R;
                        column = tc - L;
                        break;
                    case SIDE_BOTTOM:
                        take = tr == B && tc >= L && tc < R;
                        column = R - tc - 1;
                        break;
                    case SIDE_RIGHT:
                        take = tc == R && tr >= T && tr < B;
                        column = tr - T;
                        break;
                    default:
                        take = tc == L - 1 && tr >= T && tr < B;
                        column = B - tr - 1;
                        break;
                }
                if (!take) continue;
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
