/*
 * Builds the triangles of a ceiling polygon, cell by cell or in one piece, with texture
 * coordinates worked out from the plan position. TessellateCells writes whole cells directly as
 * quads and sends crossed ones through Clipper to Triangulate. Triangulate cuts a lone convex
 * contour as a fan and hands other shapes to the GLU tessellator, whose callbacks lead back into
 * OnVertex and OnCombine. The mapping and array pointers must be set first, since AddVertex and
 * AddTriangle write through them.
 */
#include "CCeilingTessellator.h"
#include <GL/glu.h>
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>
#include "CRoof.h"
#include "CRoofDesign.h"

using namespace irr;

STextureMapping STextureMapping::Of(const CRoofDesign& design) {
    STextureMapping m;
    m.originX = design.gridOrigin.x;
    m.originY = design.gridOrigin.y;
    const double a = design.gridRotation * M_PI / 180.0;
    m.cosA = std::cos(a);
    m.sinA = std::sin(a);
    const RRect& b = design.alignedBounds;
    // Empty bounds leave the inverse sizes at 0, so Apply gives (0, 0) everywhere. With left 0 and
    // a width of 4000 mm, grid x 1000 becomes u = 0.25.
    if (!b.IsEmpty()) {
        m.left = b.left;
        m.top = b.top;
        m.invWidth = b.Width() > 0 ? 1.0 / b.Width() : 0;
        m.invHeight = b.Height() > 0 ? 1.0 / b.Height() : 0;
    }
    return m;
}

double MeshCellSize(const CRoofDesign& design) {
    return design.roof != nullptr && design.roof->meshCellSize > 0 ? design.roof->meshCellSize
                                                                    : CCeilingTessellator::kCellSize;
}

video::S3DVertex CCeilingTessellator::MakeVertex(double x, double y, const STextureMapping& mapping) {
    video::S3DVertex v(static_cast<f32>(x), 0, static_cast<f32>(y), 0, -1, 0, video::SColor(0x80FFFFFF), 0, 0);
    mapping.Apply(x, y, v.TCoords.X, v.TCoords.Y);
    return v;
}

namespace {

// Clipper catches every exception inside (std::bad_alloc too) and tells of it only by its
// result, which is also false when it was given no path at all (added: whether AddPath took
// any). With paths of valid coordinates (AddPath refuses others) only memory can fail it, and
// the cut must not go on with a part of the polygon missing.
void Clip(ClipperLib::Clipper& clipper, ClipperLib::ClipType type, ClipperLib::Paths& out, bool added) {
    out.clear();
    if (!added)
        return;
    if (!clipper.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
        throw std::bad_alloc();
}

using Tess = CCeilingTessellator;

// Begin and end need no work: only plain triangles arrive, so OnVertex finds their bounds by
// counting to three.
void GLAPIENTRY TessBegin(GLenum, void*) {}
void GLAPIENTRY TessEnd(void*) {}
// Asking for edge flags makes the tessellator emit plain triangles (no fans or strips).
void GLAPIENTRY TessEdgeFlag(GLboolean, void*) {}
void GLAPIENTRY TessVertex(void* vertex, void* self) {
    Tess* tess = static_cast<Tess*>(self);
    tess->Guard([&] { tess->OnVertex(static_cast<Tess::SVertexRecord*>(vertex)); });
}
// The source vertices and weights can be ignored, because MakeVertex derives the texture
// coordinates from the position alone.
void GLAPIENTRY TessCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* self) {
    Tess* tess = static_cast<Tess*>(self);
    *out = nullptr;  // the tessellator goes on without the point and reports it
    tess->Guard([&] { *out = tess->OnCombine(coords); });
}
void GLAPIENTRY TessError(GLenum, void* self) {
    static_cast<Tess*>(self)->OnError();
}

constexpr double kScale = kClipperScale;

struct SEdge {
    double x0, y0, x1, y1;
};

std::vector<SEdge> EdgesOf(const ClipperLib::Paths& polygon) {
    std::vector<SEdge> edges;
    for (const ClipperLib::Path& path : polygon) {
        const size_t n = path.size();
        if (n < 2)
            continue;
        for (size_t i = 0; i < n; ++i) {
            const ClipperLib::IntPoint& a = path[i];
            const ClipperLib::IntPoint& b = path[(i + 1) % n];
            edges.push_back({a.X / kScale, a.Y / kScale, b.X / kScale, b.Y / kScale});
        }
    }
    return edges;
}

// TessellateCells depends on the corner order: it reads the left side from element 0 and the right
// side from element 1.
ClipperLib::Path RectPath(double l, double t, double r, double b) {
    auto c = [](double v) { return static_cast<ClipperLib::cInt>(std::llround(v * kScale)); };
    return {{c(l), c(t)}, {c(r), c(t)}, {c(r), c(b)}, {c(l), c(b)}};
}

// The differences become doubles before they are multiplied, so large coordinates cannot overflow
// the integer type.
double Cross(const ClipperLib::IntPoint& o, const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
    return static_cast<double>(a.X - o.X) * static_cast<double>(b.Y - o.Y) -
           static_cast<double>(a.Y - o.Y) * static_cast<double>(b.X - o.X);
}

}  // namespace

CCeilingTessellator::CCeilingTessellator() {
    // Made after the members, which may throw: the destructor deletes it, and it does not run
    // for a constructor that failed.
    tess_ = gluNewTess();
    if (!tess_)
        return;
    gluTessCallback(tess_, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(TessBegin));
    gluTessCallback(tess_, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(TessEnd));
    gluTessCallback(tess_, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(TessEdgeFlag));
    gluTessCallback(tess_, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(TessVertex));
    gluTessCallback(tess_, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(TessCombine));
    gluTessCallback(tess_, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(TessError));
    // Clipper winds holes against their outer contour, so the sum inside a hole is 0 and it stays
    // open.
    gluTessProperty(tess_, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess_, 0, 0, 1);
}

CCeilingTessellator::~CCeilingTessellator() {
    if (tess_)
        gluDeleteTess(tess_);
}

u32 CCeilingTessellator::AddVertex(double x, double y) {
    vertices_->push_back(MakeVertex(x, y, *mapping_));
    return vertices_->size() - 1;
}

void CCeilingTessellator::AddTriangle(u32 a, u32 b, u32 c) {
    const video::S3DVertex* v = vertices_->const_pointer();
    // This is twice the signed area in the plan; a negative value means clockwise. For (0, 0), (0,
    // 50), (50, 0) it is 0 - 2500, so the first two corners change places.
    const double area = (static_cast<double>(v[b].Pos.X) - v[a].Pos.X) * (static_cast<double>(v[c].Pos.Z) - v[a].Pos.Z) -
                        (static_cast<double>(v[b].Pos.Z) - v[a].Pos.Z) * (static_cast<double>(v[c].Pos.X) - v[a].Pos.X);
    if (area == 0)
        return;  // slivers from collinear points add nothing to draw or pick
    if (area < 0)
        std::swap(a, b);
    indices_->push_back(a);
    indices_->push_back(b);
    indices_->push_back(c);
}

void CCeilingTessellator::OnVertex(SVertexRecord* v) {
    // An index of -1 marks a point not yet written out; storing the new index lets further
    // triangles of the same polygon share the vertex.
    if (v->index < 0)
        v->index = static_cast<s32>(AddVertex(v->xyz[0], v->xyz[1]));
    pending_[pendingCount_++] = static_cast<u32>(v->index);
    if (pendingCount_ == 3) {
        AddTriangle(pending_[0], pending_[1], pending_[2]);
        pendingCount_ = 0;
    }
}

CCeilingTessellator::SVertexRecord* CCeilingTessellator::OnCombine(const double xyz[3]) {
    // The tessellator keeps the returned address until the polygon ends, and a deque does not move
    // its elements when it grows at the end.
    store_.push_back({{xyz[0], xyz[1], 0}, -1});
    return &store_.back();
}

// Corners that all turn the same way make a contour convex, provided it does not cross itself;
// straight corners are passed over. No vertex is written before false is returned, so the caller
// can start afresh with the tessellator.
bool CCeilingTessellator::TriangulateConvex(const ClipperLib::Path& path) {
    const size_t n = path.size();
    if (n < 3)
        return true;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const double c = Cross(path[i], path[(i + 1) % n], path[(i + 2) % n]);
        const int s = c > 0 ? 1 : (c < 0 ? -1 : 0);
        if (s == 0)
            continue;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    const u32 first = vertices_->size();
    for (const ClipperLib::IntPoint& p : path)
        AddVertex(p.X / kScale, p.Y / kScale);
    // Four corners give the fan (0, 1, 2) and (0, 2, 3), counted from first.
    for (u32 i = 1; i + 1 < n; ++i)
        AddTriangle(first, first + i, first + i + 1);
    return true;
}

void CCeilingTessellator::Triangulate(const ClipperLib::Paths& paths) {
    if (paths.empty())
        return;
    if (paths.size() == 1 && TriangulateConvex(paths[0]))
        return;
    if (!tess_)
        return;
    store_.clear();
    pendingCount_ = 0;
    tessError_ = false;
    // All records are in place before GLU starts, because it holds on to the pointers given to
    // gluTessVertex; k then walks them in the same order across the contours.
    for (const ClipperLib::Path& path : paths)
        for (const ClipperLib::IntPoint& p : path)
            store_.push_back({{p.X / kScale, p.Y / kScale, 0}, -1});
    gluTessBeginPolygon(tess_, this);
    size_t k = 0;
    for (const ClipperLib::Path& path : paths) {
        gluTessBeginContour(tess_);
        for (size_t i = 0; i < path.size(); ++i, ++k)
            gluTessVertex(tess_, store_[k].xyz, &store_[k]);
        gluTessEndContour(tess_);
    }
    gluTessEndPolygon(tess_);
    if (failure_) {
        // Guard does nothing while failure_ is set, so it is cleared before the throw; otherwise
        // later polygons would lose their triangles.
        const std::exception_ptr failure = failure_;
        failure_ = nullptr;
        std::rethrow_exception(failure);
    }
}

void CCeilingTessellator::TessellatePolygon(const ClipperLib::Paths& polygon, const STextureMapping& mapping,
                                            core::array<video::S3DVertex>& vertices, core::array<u32>& indices) {
    mapping_ = &mapping;
    vertices_ = &vertices;
    indices_ = &indices;
    // A union first gives the tessellator clean, non-overlapping contours.
    ClipperLib::Paths clean;
    ClipperLib::Clipper clipper;
    clipper.StrictlySimple(true);
    const bool added = clipper.AddPaths(polygon, ClipperLib::ptSubject, true);
    Clip(clipper, ClipperLib::ctUnion, clean, added);
    Triangulate(clean);
}

// In each row the edges mark the cells they pass through, and their crossings with the row's
// middle line decide whether an unmarked cell is inside. Marked cells are cut from a strip that is
// clipped once per row.
void CCeilingTessellator::TessellateCells(const ClipperLib::Paths& polygon, const RRect& bounds,
                                          const STextureMapping& mapping, core::array<video::S3DVertex>& vertices,
                                          core::array<u32>& indices, double cellSize) {
    mapping_ = &mapping;
    vertices_ = &vertices;
    indices_ = &indices;
    clippedCells_ = 0;
    // Written as a negation, the size test also turns away NaN.
    if (bounds.IsEmpty() || polygon.empty() || !(cellSize > 0))
        return;
    const double cs = cellSize;
    const double minX = bounds.left, minY = bounds.top, maxX = bounds.right, maxY = bounds.bottom;
    // A width of 120 mm with 50 mm cells gives 3 columns, the last 20 mm wide. The walk uses the
    // same product for x0, so each counted column starts before maxX.
    int columns = 0;
    while (minX + cs * columns < maxX)
        ++columns;
    int rows = 0;
    while (minY + cs * rows < maxY)
        ++rows;
    const std::vector<SEdge> edges = EdgesOf(polygon);

    // Each row looks only at the edges and contours that reach into it (a contour wholly above
    // or below a row adds nothing to the row's winding), so the walk costs what the polygon's
    // size and the cell count cost, not their product. The buckets are one row wider on each
    // side than the rows an extent touches, against rounding of the row lines.
    auto rowOf = [&](double y) {
        // Clamping comes before the cast, as a far-off value would not fit an int; -1 and rows
        // stand for above and below the bounds.
        return static_cast<int>(std::clamp(std::floor((y - minY) / cs), -1.0, static_cast<double>(rows)));
    };
    std::vector<std::vector<u32>> rowEdges(static_cast<size_t>(rows));
    for (size_t i = 0; i < edges.size(); ++i) {
        const SEdge& e = edges[i];
        // With 50 mm rows from 0, an edge from y = 60 to 90 lies in row 1 and is listed for rows 0
        // to 2; the walk tests it exactly later.
        const int first = std::max(0, rowOf(std::min(e.y0, e.y1)) - 1);
        const int last = std::min(rows - 1, rowOf(std::max(e.y0, e.y1)) + 1);
        for (int r = first; r <= last; ++r)
            rowEdges[static_cast<size_t>(r)].push_back(static_cast<u32>(i));
    }
    std::vector<std::vector<u32>> rowPaths(static_cast<size_t>(rows));
    for (size_t i = 0; i < polygon.size(); ++i) {
        const ClipperLib::Path& path = polygon[i];
        if (path.empty())
            continue;
        ClipperLib::cInt lo = path[0].Y, hi = path[0].Y;
        for (const ClipperLib::IntPoint& p : path)
            lo = std::min(lo, p.Y), hi = std::max(hi, p.Y);
        const int first = std::max(0, rowOf(lo / kScale) - 1);
        const int last = std::min(rows - 1, rowOf(hi / kScale) + 1);
        for (int r = first; r <= last; ++r)
            rowPaths[static_cast<size_t>(r)].push_back(static_cast<u32>(i));
    }

    std::vector<char> crossed(static_cast<size_t>(columns));
    std::vector<std::pair<double, int>> crossings;
    ClipperLib::Clipper clipper;
    ClipperLib::Paths strip, cell;
    std::vector<std::pair<ClipperLib::cInt, ClipperLib::cInt>> stripSpans;  // x extent of each strip path

    for (int row = 0; row < rows; ++row) {
        const double y0 = minY + cs * row;
        const double y1 = std::min(maxY, y0 + cs);
        const double ym = (y0 + y1) / 2;

        // Mark the cells that an edge passes through (touching a cell's border does not count),
        // and collect where the edges cross the row's middle line, with their direction.
        std::fill(crossed.begin(), crossed.end(), 0);
        crossings.clear();
        bool anyCrossed = false;
        for (const u32 index : rowEdges[static_cast<size_t>(row)]) {
            const SEdge& e = edges[index];
            const double lo = std::min(e.y0, e.y1), hi = std::max(e.y0, e.y1);
            // A point exactly on the middle line counts with the smaller y, so a path passing
            // through it is counted once, not twice. A horizontal edge never gets in, which also
            // keeps the divisor from being 0.
            if ((e.y0 <= ym) != (e.y1 <= ym))
                crossings.push_back({e.x0 + (ym - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.y1 > e.y0 ? 1 : -1});
            if (!(lo < y1 && hi > y0))
                continue;
            double xa, xb;
            if (e.y0 == e.y1) {
                xa = std::min(e.x0, e.x1);
                xb = std::max(e.x0, e.x1);
            } else {
                // ta and tb tell how far along the edge the row's two borders lie, held to the
                // edge's ends. An edge from (0, 0) to (100, 100) in the row 50 to 100 gives 0.5
                // and 1, thus x from 50 to 100.
                const double ta = std::clamp((y0 - e.y0) / (e.y1 - e.y0), 0.0, 1.0);
                const double tb = std::clamp((y1 - e.y0) / (e.y1 - e.y0), 0.0, 1.0);
                const double p = e.x0 + ta * (e.x1 - e.x0), q = e.x0 + tb * (e.x1 - e.x0);
                xa = std::min(p, q);
                xb = std::max(p, q);
            }
            // With 50 mm cells from 0, x from 50 to 100 makes first and last both 1. A vertical
            // edge at x = 50 gives first 1 and last 0, so neither neighbour is marked.
            const int first = std::max(0, static_cast<int>(std::floor((xa - minX) / cs)));
            const int last = std::min(columns - 1, static_cast<int>(std::ceil((xb - minX) / cs)) - 1);
            for (int c = first; c <= last; ++c)
                crossed[static_cast<size_t>(c)] = 1;
            anyCrossed = anyCrossed || first <= last;
        }
        std::sort(crossings.begin(), crossings.end());

        // Only marked cells read strip and stripSpans, so a row without them can leave the
        // previous contents standing.
        if (anyCrossed) {
            // The boundary cells of this row are clipped against the polygon's part in the row.
            clipper.Clear();
            bool added = false;
            // AddPath must stand before the ||: with added first, every path after the first
            // accepted one would be skipped.
            for (const u32 index : rowPaths[static_cast<size_t>(row)])
                added = clipper.AddPath(polygon[index], ClipperLib::ptSubject, true) || added;
            added = clipper.AddPath(RectPath(minX, y0, maxX, y1), ClipperLib::ptClip, true) || added;
            Clip(clipper, ClipperLib::ctIntersection, strip, added);
            // Each cell takes only the strip's contours that reach into its columns, as each row
            // takes only the polygon's contours that reach into it.
            stripSpans.clear();
            for (const ClipperLib::Path& path : strip) {
                ClipperLib::cInt lo = path.empty() ? 0 : path[0].X, hi = lo;
                for (const ClipperLib::IntPoint& p : path)
                    lo = std::min(lo, p.X), hi = std::max(hi, p.X);
                stripSpans.push_back({lo, hi});
            }
        }

        size_t next = 0;
        int winding = 0;
        for (int c = 0; c < columns; ++c) {
            const double x0 = minX + cs * c;
            const double x1 = std::min(maxX, x0 + cs);
            if (crossed[static_cast<size_t>(c)]) {
                ++clippedCells_;
                clipper.Clear();
                const ClipperLib::Path box = RectPath(x0, y0, x1, y1);
                bool added = false;
                for (size_t k = 0; k < strip.size(); ++k)
                    if (stripSpans[k].second >= box[0].X && stripSpans[k].first <= box[1].X)
                        added = clipper.AddPath(strip[k], ClipperLib::ptSubject, true) || added;
                added = clipper.AddPath(box, ClipperLib::ptClip, true) || added;
                Clip(clipper, ClipperLib::ctIntersection, cell, added);
                Triangulate(cell);
                continue;
            }
            const double xm = (x0 + x1) / 2;
            // Marked cells skip this count, so their crossings are caught up at the next unmarked
            // cell. For an outer contour from 0 to 200 with a hole from 100 to 150, the sum is 0
            // only at the cell centre 125.
            while (next < crossings.size() && crossings[next].first < xm)
                winding += crossings[next++].second;
            // Any nonzero sum is inside, the same rule that Clip uses, so whole and cut cells
            // agree.
            if (winding == 0)
                continue;
            // The corners already run counter-clockwise, so the indices go in without
            // AddTriangle's check. Counting from base keeps them right when the array held
            // vertices before.
            const u32 base = vertices.size();
            AddVertex(x0, y0);
            AddVertex(x1, y0);
            AddVertex(x1, y1);
            AddVertex(x0, y1);
            indices.push_back(base);
            indices.push_back(base + 1);
            indices.push_back(base + 2);
            indices.push_back(base);
            indices.push_back(base + 2);
            indices.push_back(base + 3);
        }
    }
}
