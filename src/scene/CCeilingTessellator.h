#pragma once
// Cuts a ceiling polygon (Clipper paths, kClipperScale units per millimetre, outer contours and
// holes) into engine triangles lying in the plan at height 0 and facing down.
//
// The cell walk covers the bounds with cells of 50 x 50 mm, row by row, so that the vertex grid
// is evenly dense. A cell that no polygon edge crosses lies wholly inside or wholly outside: it
// becomes one quad, or nothing, without a clipper call. Only the cells that an edge crosses are
// intersected with the polygon (Clipper) and cut into triangles (GLU tessellator).
//
// Every triangle has the same winding: counter-clockwise in the plan's (x, y), which the engine
// shows as its front face from below. Texture coordinates span the design's aligned bounds in
// grid space.
#include <deque>
#include <exception>
#include <irrlicht.h>
#include <clipper.hpp>
#include "RGeometry.h"

class CRoofDesign;
class GLUtesselator;

// Plan point -> texture coordinates: grid space R(-rotation) * (p - origin), then the aligned
// bounds mapped onto 0..1.
struct STextureMapping {
    double originX = 0, originY = 0;
    double cosA = 1, sinA = 0;
    double left = 0, top = 0;
    double invWidth = 0, invHeight = 0;

    static STextureMapping Of(const CRoofDesign& design);
    void Apply(double x, double y, irr::f32& u, irr::f32& v) const {
        const double rx = x - originX, ry = y - originY;
        const double gx = rx * cosA + ry * sinA;
        const double gy = -rx * sinA + ry * cosA;
        u = static_cast<irr::f32>((gx - left) * invWidth);
        v = static_cast<irr::f32>((gy - top) * invHeight);
    }
};

// The mesh cell of a design's ceiling nodes: the roof's budgeted size, kCellSize without a roof.
double MeshCellSize(const CRoofDesign& design);

class CCeilingTessellator {
public:
    static constexpr double kCellSize = 50.0;

    CCeilingTessellator();
    ~CCeilingTessellator();
    CCeilingTessellator(const CCeilingTessellator&) = delete;
    CCeilingTessellator& operator=(const CCeilingTessellator&) = delete;

    // The cell walk over bounds (minX = left, minY = top, maxX = right, maxY = bottom) with square
    // cells of cellSize mm (larger than kCellSize only for ceilings beyond the mesh budget, see
    // CRoof::meshCellSize); appends to vertices and indices (indices count from the first vertex
    // of the array).
    void TessellateCells(const ClipperLib::Paths& polygon, const RRect& bounds, const STextureMapping& mapping,
                         irr::core::array<irr::video::S3DVertex>& vertices, irr::core::array<irr::u32>& indices,
                         double cellSize = kCellSize);
    // The whole polygon at once, without cells (the picking outline).
    void TessellatePolygon(const ClipperLib::Paths& polygon, const STextureMapping& mapping,
                           irr::core::array<irr::video::S3DVertex>& vertices, irr::core::array<irr::u32>& indices);

    // Cells of the last walk that needed the clipper.
    int ClippedCells() const { return clippedCells_; }

    // The engine vertex of a plan point.
    static irr::video::S3DVertex MakeVertex(double x, double y, const STextureMapping& mapping);

    // GLU callbacks (C linkage through GLAPIENTRY functions in the source file).
    struct SVertexRecord {
        double xyz[3];
        irr::s32 index;
    };
    void OnVertex(SVertexRecord* v);
    SVertexRecord* OnCombine(const double xyz[3]);
    void OnError() { tessError_ = true; }
    // Runs a callback's work. No exception may pass through the tessellator's C code (it would
    // skip the tessellator's own cleanup): the first one is kept, the later callbacks do nothing,
    // and it is thrown again when the tessellator has returned.
    template <class Work>
    void Guard(Work&& work) {
        if (failure_)
            return;
        try {
            work();
        } catch (...) {
            failure_ = std::current_exception();
        }
    }

private:
    // Triangulates paths given in millimetres (already clipped) and appends the triangles.
    void Triangulate(const ClipperLib::Paths& paths);
    // A single convex contour as a fan, without the tessellator; false when it is not convex.
    bool TriangulateConvex(const ClipperLib::Path& path);
    irr::u32 AddVertex(double x, double y);
    void AddTriangle(irr::u32 a, irr::u32 b, irr::u32 c);

    GLUtesselator* tess_ = nullptr;
    std::deque<SVertexRecord> store_;  // stable addresses for the tessellator
    const STextureMapping* mapping_ = nullptr;
    irr::core::array<irr::video::S3DVertex>* vertices_ = nullptr;
    irr::core::array<irr::u32>* indices_ = nullptr;
    irr::u32 pending_[3] = {0, 0, 0};
    int pendingCount_ = 0;
    bool tessError_ = false;
    std::exception_ptr failure_;
    int clippedCells_ = 0;
};
