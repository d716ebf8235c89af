#include "DesignLimits.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include "CRoof.h"
#include "CSolidDesign.h"
#include "CWall.h"
#include "CWallPart.h"
#include "InvalidArgument.h"
#include "RoofImagePainter.h"

namespace DesignLimits {

namespace {

std::string Number(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

// Every ceiling design of the tree: the top one, grid mappings and their bent faces.
void ForEachCeilingDesign(const CRoofDesign& d, const std::function<void(const CRoofDesign&)>& f) {
    f(d);
    for (const auto& side : d.sides)
        if (side) ForEachCeilingDesign(*side, f);
    for (const auto& child : d.children) ForEachCeilingDesign(*child, f);
}

// Mesh cells of the cell walk over a design's indented bounds with cells of `cell` mm.
double MeshCells(const CRoofDesign& d, double cell) {
    const RRect& b = d.indentedBounds;
    if (b.IsEmpty()) return 0;
    return std::max(1.0, std::ceil(b.Width() / cell)) * std::max(1.0, std::ceil(b.Height() / cell));
}

// Pixels of a design's ceiling image at the usual scale times `factor`.
double ImagePixels(const CRoofDesign& d, double factor) {
    const RRect& b = d.alignedBounds;
    if (b.IsEmpty()) return 0;
    const double scale = RoofImageScale(std::max(b.Width(), b.Height())) * factor;
    return (std::floor(scale * b.Width()) + 2) * (std::floor(scale * b.Height()) + 2);
}

}  // namespace

void CheckCount(size_t count, size_t limit, const std::string& what) {
    if (count > limit)
        throw CInvalidArgument(what + ": " + std::to_string(count) + " is beyond the limit of " +
                               std::to_string(limit));
}

void CheckLength(double v, double limit, const std::string& what) {
    if (!(std::fabs(v) <= limit))
        throw CInvalidArgument(what + " " + Number(v) + " mm is beyond the limit of " + Number(limit) + " mm");
}

void CheckRoom(const CSolidDesign& design) {
    constexpr double kPiece = 200.0;  // the band pieces of the wall part nodes
    double pieces = 0;
    for (const auto& wall : design.walls)
        for (const auto& part : wall->parts) {
            if (!part->band.IsShown()) continue;
            pieces += std::max(1.0, std::ceil(wall->length / kPiece)) * std::ceil(part->band.height / kPiece);
        }
    if (pieces > static_cast<double>(kMaxWallPieces))
        throw CInvalidArgument("the wall bands make " + Number(pieces) + " pieces of 200 x 200 mm, beyond the limit of " +
                               std::to_string(kMaxWallPieces));
}

void FitCeilingBudgets(CRoof& roof) {
    roof.meshCellSize = 50.0;
    roof.imageScaleFactor = 1.0;
    if (!roof.rootDesign) return;
    const CRoofDesign& top = *roof.rootDesign;
    auto total = [&](const std::function<double(const CRoofDesign&)>& of) {
        double sum = 0;
        ForEachCeilingDesign(top, [&](const CRoofDesign& d) { sum += of(d); });
        return sum;
    };
    // Rounding up at the bounds' edges makes the counts fall a little slower than the squares
    // of the factors, so each budget is approached in a few steps.
    double cell = roof.meshCellSize;
    double cells = total([&](const CRoofDesign& d) { return MeshCells(d, cell); });
    for (int step = 0; cells > kCeilingMeshCellBudget && step < 64; ++step) {
        cell *= std::max(1.05, std::sqrt(cells / kCeilingMeshCellBudget));
        cells = total([&](const CRoofDesign& d) { return MeshCells(d, cell); });
    }
    roof.meshCellSize = cell;

    double factor = 1.0;
    double pixels = total([&](const CRoofDesign& d) { return ImagePixels(d, factor); });
    for (int step = 0; pixels > kCeilingImagePixelBudget && step < 64; ++step) {
        factor /= std::max(1.05, std::sqrt(pixels / kCeilingImagePixelBudget));
        pixels = total([&](const CRoofDesign& d) { return ImagePixels(d, factor); });
    }
    roof.imageScaleFactor = factor;
}

}  // namespace DesignLimits
