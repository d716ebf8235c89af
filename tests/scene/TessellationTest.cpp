// The cell tessellation of ceiling polygons: areas, holes, winding, back list, texture
// coordinates, 32-bit indices and the 16-bit split of the picking meshes.
#include <gtest/gtest.h>
#include <cmath>
#include "CCeilingTessellator.h"
#include "CRoof.h"
#include "PickMesh.h"

using namespace irr;

namespace {

// Corners are scaled by kClipperScale and rounded to the clipper's integers. They run (l,t),
// (r,t), (r,b), (l,b), which gives a positive shoelace area; a hole is reversed so that its
// winding opposes the outline's.
ClipperLib::Path Rect(double l, double t, double r, double b, bool hole = false) {
    auto c = [](double v) { return static_cast<ClipperLib::cInt>(std::llround(v * kClipperScale)); };
    ClipperLib::Path p = {{c(l), c(t)}, {c(r), c(t)}, {c(r), c(b)}, {c(l), c(b)}};
    if (hole)
        ClipperLib::ReversePath(p);
    return p;
}

// The path closes itself from the last point to the first. List the points in the same turning
// direction as Rect, or the outline reads as a hole.
ClipperLib::Path Poly(std::initializer_list<std::pair<double, double>> pts) {
    ClipperLib::Path p;
    for (auto& q : pts)
        p.push_back({static_cast<ClipperLib::cInt>(std::llround(q.first * kClipperScale)),
                     static_cast<ClipperLib::cInt>(std::llround(q.second * kClipperScale))});
    return p;
}

RRect Bounds(double l, double t, double r, double b) {
    RRect x;
    x.left = l, x.top = t, x.right = r, x.bottom = b;
    return x;
}

// Three indices make one triangle. The clipped field is the tessellator's own count of cells that
// had to go through the clipper, so tests can tell whole cells from cut ones.
struct SResult {
    core::array<video::S3DVertex> vertices;
    core::array<u32> indices;
    int clipped = 0;
};

// Each call uses a new tessellator, so the clipped count belongs to this polygon alone.
SResult Cells(const ClipperLib::Paths& polygon, const RRect& bounds, const STextureMapping& m = {}) {
    SResult r;
    CCeilingTessellator t;
    t.TessellateCells(polygon, bounds, m, r.vertices, r.indices);
    r.clipped = t.ClippedCells();
    return r;
}

// Signed area in the plan (x, z): positive is the common winding.
double TriangleArea(const SResult& r, u32 t) {
    const core::vector3df& a = r.vertices[r.indices[t]].Pos;
    const core::vector3df& b = r.vertices[r.indices[t + 1]].Pos;
    const core::vector3df& c = r.vertices[r.indices[t + 2]].Pos;
    // The differences are taken in double, because products of large f32 coordinates would lose
    // the digits the area checks compare. For a=(0,0), b=(100,0), c=(0,100) the result is (100*100
    // - 0*0)/2 = 5000.
    return ((double(b.X) - a.X) * (double(c.Z) - a.Z) - (double(b.Z) - a.Z) * (double(c.X) - a.X)) / 2;
}

// The sum is signed: a flipped triangle subtracts and an overlap counts twice, so either one
// shifts the total. An empty result gives 0.
double TotalArea(const SResult& r) {
    double sum = 0;
    for (u32 t = 0; t + 2 < r.indices.size(); t += 3)
        sum += TriangleArea(r, t);
    return sum;
}

// A triangle of zero area fails too. An empty result passes, so this check means something only
// beside an area or index count.
bool AllFront(const SResult& r) {
    for (u32 t = 0; t + 2 < r.indices.size(); t += 3)
        if (TriangleArea(r, t) <= 0)
            return false;
    return true;
}

}  // namespace

TEST(CeilingTessellation, SmallerThanOneCellYieldsOneCell) {
    const SResult r = Cells({Rect(10, 20, 40, 45)}, Bounds(10, 20, 40, 45));
    // The 30 x 25 piece stays within a single cell of 50, so one quad of two triangles, six
    // indices, covers it.
    EXPECT_EQ(r.indices.size(), 6u);
    EXPECT_NEAR(TotalArea(r), 30.0 * 25.0, 1e-6);
    EXPECT_TRUE(AllFront(r));
}

TEST(CeilingTessellation, CellsOutsideThePolygonYieldNothing) {
    // An L: 200 x 200 without its upper-right 100 x 100 quarter (four cells).
    const ClipperLib::Paths l = {Poly({{0, 0}, {100, 0}, {100, 100}, {200, 100}, {200, 200}, {0, 200}})};
    // Cells are 50 wide, so the notch edges at 100 lie on the lattice: 4 x 4 cells less the 4 in
    // the notch leaves 12.
    const SResult r = Cells(l, Bounds(0, 0, 200, 200));
    EXPECT_NEAR(TotalArea(r), 200.0 * 200 - 100.0 * 100, 1e-6);
    EXPECT_EQ(r.indices.size(), 12u * 6);  // twelve whole cells, no clipper call
    EXPECT_EQ(r.clipped, 0);
    for (u32 i = 0; i < r.vertices.size(); ++i) {
        // Pos.X and Pos.Z carry the plan's x and y. The comparisons are strict because vertices on
        // the notch's own edges are allowed.
        const core::vector3df& p = r.vertices[i].Pos;
        EXPECT_FALSE(p.X > 100 && p.Z < 100) << p.X << "," << p.Z;
    }
    EXPECT_TRUE(AllFront(r));
}

TEST(CeilingTessellation, LShapedRoomOffTheCellLattice) {
    // The notch edges fall inside cells, which are clipped; the area stays exact.
    const ClipperLib::Paths l = {Poly({{0, 0}, {1030, 0}, {1030, 1270}, {3000, 1270}, {3000, 2000}, {0, 2000}})};
    const SResult r = Cells(l, Bounds(0, 0, 3000, 2000));
    EXPECT_NEAR(TotalArea(r), 3000.0 * 2000 - (3000.0 - 1030) * 1270, 1e-3);
    EXPECT_GT(r.clipped, 0);
    // The edge x = 1030 crosses 26 cells and y = 1270 crosses 40, with the corner cell shared: 65
    // of the 2400 cells. The bound of 200 would break if whole cells were sent to the clipper as
    // well.
    EXPECT_LT(r.clipped, 200);
    EXPECT_TRUE(AllFront(r));
    for (u32 i = 0; i < r.vertices.size(); ++i) {
        const core::vector3df& p = r.vertices[i].Pos;
        // The 0.01 margin absorbs the rounding of clipped corners to f32.
        EXPECT_FALSE(p.X > 1030.01f && p.Z < 1269.99f) << p.X << "," << p.Z;
        EXPECT_EQ(p.Y, 0);
        EXPECT_EQ(r.vertices[i].Normal, core::vector3df(0, -1, 0));
        EXPECT_EQ(r.vertices[i].Color.color, 0x80FFFFFFu);
    }
}

TEST(CeilingTessellation, GridMappingHoleIsLeftOut) {
    const ClipperLib::Paths polygon = {Rect(0, 0, 2000, 1500), Rect(525, 410, 1615, 1033, true)};
    const SResult r = Cells(polygon, Bounds(0, 0, 2000, 1500));
    EXPECT_NEAR(TotalArea(r), 2000.0 * 1500 - 1090.0 * 623, 1e-3);
    EXPECT_TRUE(AllFront(r));
    for (u32 t = 0; t + 2 < r.indices.size(); t += 3) {
        // The centroid is tested rather than the corners: a triangle spanning the hole can have
        // all its corners on the hole's edges.
        core::vector3df c = (r.vertices[r.indices[t]].Pos + r.vertices[r.indices[t + 1]].Pos +
                             r.vertices[r.indices[t + 2]].Pos) / 3;
        EXPECT_FALSE(c.X > 525 && c.X < 1615 && c.Z > 410 && c.Z < 1033) << c.X << "," << c.Z;
    }
}

TEST(CeilingTessellation, HoleWithinOneCellIsCut) {
    const ClipperLib::Paths polygon = {Rect(0, 0, 100, 100), Rect(10, 10, 30, 30, true)};
    // The hole touches no edge or corner of the 50-unit cell around it, so looking at cell corners
    // alone would miss it. Only that one of the four cells is clipped, and 10000 - 400 = 9600
    // remains.
    const SResult r = Cells(polygon, Bounds(0, 0, 100, 100));
    EXPECT_NEAR(TotalArea(r), 100.0 * 100 - 20.0 * 20, 1e-6);
    EXPECT_EQ(r.clipped, 1);
    EXPECT_TRUE(AllFront(r));
}

TEST(CeilingTessellation, EmptyInputsYieldNothing) {
    EXPECT_EQ(Cells({}, Bounds(0, 0, 100, 100)).vertices.size(), 0u);
    EXPECT_EQ(Cells({Rect(0, 0, 100, 100)}, RRect()).vertices.size(), 0u);
    // A polygon wholly outside the walked bounds.
    EXPECT_EQ(Cells({Rect(500, 500, 600, 600)}, Bounds(0, 0, 100, 100)).indices.size(), 0u);
}

TEST(CeilingTessellation, TextureCoordinatesSpanTheAlignedBounds) {
    CRoof roof;
    CRoofDesign design(&roof, nullptr);
    design.gridOrigin = {100, 50};
    design.gridRotation = 90;
    design.alignedBounds = Bounds(0, -1000, 500, 0);
    // The aligned bounds are in grid coordinates, x from 0 to 500 and y from -1000 to 0. The
    // origin maps to grid (0, 0), hence u = 0/500 = 0 and v = (0 + 1000)/1000 = 1.
    const STextureMapping m = STextureMapping::Of(design);
    // Plan (100, 50) is the grid origin; a quarter turn maps plan +y onto grid +x.
    f32 u, v;
    m.Apply(100, 50, u, v);
    EXPECT_NEAR(u, 0, 1e-6);
    EXPECT_NEAR(v, 1, 1e-6);
    m.Apply(100, 550, u, v);  // grid (500, 0)
    EXPECT_NEAR(u, 1, 1e-6);
    EXPECT_NEAR(v, 1, 1e-6);
    m.Apply(1100, 50, u, v);  // grid (0, -1000)
    EXPECT_NEAR(u, 0, 1e-6);
    EXPECT_NEAR(v, 0, 1e-6);
}

TEST(CeilingTessellation, LargeCeilingUsesIndicesPast16Bits) {
    const SResult r = Cells({Rect(0, 0, 10000, 10000)}, Bounds(0, 0, 10000, 10000));
    // 10000 / 50 gives 200 cells a side, so 40,000 cells and 240,000 indices.
    EXPECT_EQ(r.indices.size(), 200u * 200 * 6);
    EXPECT_GT(r.vertices.size(), 65535u);
    u32 highest = 0;
    for (u32 i = 0; i < r.indices.size(); ++i)
        highest = std::max(highest, r.indices[i]);
    // Indices cut to 16 bits would stop at 65535; equality also shows that none points past the
    // vertex array.
    EXPECT_EQ(highest, r.vertices.size() - 1);
    EXPECT_NEAR(TotalArea(r), 1e8, 1);

    // The picking mesh of the same triangles: 16-bit buffers, every triangle kept.
    scene::SMesh mesh;
    AppendPickTriangles(mesh, r.vertices, r.indices);
    EXPECT_GT(mesh.getMeshBufferCount(), 1u);
    u32 triangles = 0;
    for (u32 b = 0; b < mesh.getMeshBufferCount(); ++b) {
        scene::IMeshBuffer* buffer = mesh.getMeshBuffer(b);
        EXPECT_LE(buffer->getVertexCount(), 65535u);
        EXPECT_EQ(buffer->getIndexType(), video::EIT_16BIT);
        // Summing over all buffers exposes a triangle lost or doubled where one buffer ends and
        // the next begins.
        triangles += buffer->getIndexCount() / 3;
    }
    EXPECT_EQ(triangles, r.indices.size() / 3);
}

TEST(CeilingTessellation, WholePolygonForPicking) {
    const ClipperLib::Paths polygon = {Rect(0, 0, 2000, 1500), Rect(525, 410, 1615, 1033, true)};
    SResult r;
    CCeilingTessellator t;
    t.TessellatePolygon(polygon, STextureMapping(), r.vertices, r.indices);
    EXPECT_NEAR(TotalArea(r), 2000.0 * 1500 - 1090.0 * 623, 1e-3);
    // Outline and hole have 8 corners between them, while the cell walk would visit 40 x 30 = 1200
    // cells. The limit of 20 leaves the triangulation some room.
    EXPECT_LT(r.vertices.size(), 20u);  // no cells
    EXPECT_TRUE(AllFront(r));
}
