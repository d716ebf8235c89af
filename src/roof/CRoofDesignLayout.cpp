// The derived layout of a ceiling design: outlines, bounds, cells and polygons.
#include <cmath>
#include <string>
#include "CRoofDesign.h"
#include "InvalidArgument.h"

namespace {

// Signed area over the closed edge list; its sign gives the outline's orientation.
double SignedArea(const std::vector<RPoint>& pts) {
    if (pts.size() < 3) return 0;
    double area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const RPoint& a = pts[i];
        const RPoint& b = pts[(i + 1) % pts.size()];
        area += (b.y + a.y) * (b.x - a.x) / 2;
    }
    return area;
}

ClipperLib::cInt ToClipper(double v) {
    // Far beyond any room; keeps the products inside Clipper's range.
    constexpr double kLimit = 1e15;
    const double scaled = std::round(v * kClipperScale);
    if (!(std::fabs(scaled) <= kLimit)) throw CInvalidArgument("ceiling outline coordinate out of range");
    return static_cast<ClipperLib::cInt>(scaled);
}

ClipperLib::Paths ContourOf(const std::vector<RPoint>& pts) {
    if (pts.empty()) return {};
    ClipperLib::Path path;
    path.reserve(pts.size());
    for (const RPoint& p : pts) path.push_back({ToClipper(p.x), ToClipper(p.y)});
    return ClipperLib::Paths{path};
}

}  // namespace

void CRoofDesign::UpdateDerivedOutlines() {
    indentedOutline = outline;
    if (outline.size() == 4 && indent != 0) {
        double minX = outline[0].x, minY = outline[0].y;
        for (const RPoint& p : outline) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
        }
        for (RPoint& p : indentedOutline) {
            p.x += p.x == minX ? -indent : indent;
            p.y += p.y == minY ? -indent : indent;
        }
    }
    relativeOutline.clear();
    gridOutline.clear();
    for (const RPoint& p : indentedOutline) {
        relativeOutline.push_back({p.x - gridOrigin.x, p.y - gridOrigin.y});
        gridOutline.push_back(ToGrid(p));
    }
}

void CRoofDesign::UpdateGridBounds() {
    columnSums = SpecialSums(specialColumns);
    rowSums = SpecialSums(specialRows);
    if (outline.empty()) {
        outlineBounds = RRect::Empty();
        return;
    }
    if (columnSize <= 0 || rowSize <= 0)
        throw CInvalidArgument("ceiling grid size " + std::to_string(columnSize) + " x " + std::to_string(rowSize) +
                               " must be above 0 when the ceiling has an outline");
    negativeArea = SignedArea(outline) < 0;
    outlineBounds = BoundsOf(outline);
    indentedBounds = BoundsOf(indentedOutline);
    gridBounds = BoundsOf(gridOutline);
    firstColumn = ColumnAt(gridBounds.left).index;
    firstRow = RowAt(gridBounds.top).index;
    columnCount = CellCount(gridBounds.left, gridBounds.right, columnSize, specialColumns);
    rowCount = CellCount(gridBounds.top, gridBounds.bottom, rowSize, specialRows);
    cellRect = {firstColumn, firstRow, firstColumn + columnCount - 1, firstRow + rowCount - 1};
    alignedBounds.left = static_cast<double>(ColumnLine(firstColumn));
    alignedBounds.top = static_cast<double>(RowLine(firstRow));
    alignedBounds.right = static_cast<double>(ColumnLine(cellRect.right + 1));
    alignedBounds.bottom = static_cast<double>(RowLine(cellRect.bottom + 1));
}

void CRoofDesign::UpdateCeilingPolygon() {
    outlinePolygon = ContourOf(outline);
    indentedPolygon = ContourOf(indentedOutline);
    ceilingPolygon = indentedPolygon;
    if (children.empty()) {
        // Outer contours are kept with positive orientation, as differences return them.
        if (!ceilingPolygon.empty() && !ClipperLib::Orientation(ceilingPolygon[0]))
            ClipperLib::ReversePath(ceilingPolygon[0]);
        return;
    }
    // All grid mappings are cut out in one difference: cutting them one after the other costs
    // the square of their count, as every cut walks the holes of the ones before. Each region
    // joins with positive orientation, so that overlapping regions drawn in opposite directions
    // add up instead of cancelling each other out under the non-zero rule.
    ClipperLib::Paths regions;
    for (const auto& child : children)
        for (const ClipperLib::Path& path : child->indentedPolygon) {
            regions.push_back(path);
            if (!ClipperLib::Orientation(regions.back())) ClipperLib::ReversePath(regions.back());
        }
    ClipperLib::Clipper clipper;
    clipper.AddPaths(ceilingPolygon, ClipperLib::ptSubject, true);
    clipper.AddPaths(regions, ClipperLib::ptClip, true);
    ClipperLib::Paths difference;
    clipper.Execute(ClipperLib::ctDifference, difference, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ceilingPolygon.swap(difference);
}
