// The ceiling build of a 10 m x 10 m room, without and with a grid mapping (whose edges cross
// cells), against the lower bound: emitting the same number of cell quads (vertices with their
// texture coordinates, indices, back list) without any clipping. Prints each build's median as a
// ratio to its lower bound, measured in the same run. Goal: at most 2.
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include "BenchReporter.h"
#include "CCeilingTessellator.h"
#include "CRoofDesign.h"

using namespace irr;

namespace {

// Takes millimetres and rounds them to Clipper's scaled integers. A hole is the same rectangle
// with its points reversed, since orientation is what sets it apart from an outer path.
ClipperLib::Path Rect(double l, double t, double r, double b, bool hole) {
    auto c = [](double v) { return static_cast<ClipperLib::cInt>(std::llround(v * kClipperScale)); };
    ClipperLib::Path p = {{c(l), c(t)}, {c(r), c(t)}, {c(r), c(b)}, {c(l), c(b)}};
    if (hole)
        ClipperLib::ReversePath(p);
    return p;
}

RRect Room() {
    RRect b;
    b.left = 0, b.top = 0, b.right = 10000, b.bottom = 10000;
    return b;
}

// Both polygons are built on the first call and returned by reference afterwards, so the timed
// loops do not rebuild them.
const ClipperLib::Paths& Polygon(bool gridMapping) {
    static const ClipperLib::Paths plain = {Rect(0, 0, 10000, 10000, false)};
    // A 3.6 m x 2.4 m grid mapping on a grid that starts 25 mm off the cell lattice.
    static const ClipperLib::Paths mapped = {Rect(0, 0, 10000, 10000, false), Rect(1825, 2425, 5425, 4825, true)};
    return gridMapping ? mapped : plain;
}

STextureMapping Mapping() {
    STextureMapping m;
    m.originX = 25, m.originY = 25;
    m.left = -25, m.top = -25;
    m.invWidth = m.invHeight = 1.0 / 10200;
    return m;
}

// Room for 200 x 200 cells with four vertices and six indices each, plus some spare, is reserved
// up front so that growing the arrays does not distort the timings.
struct SBuffers {
    core::array<video::S3DVertex> vertices;
    core::array<u32> front, back;
    SBuffers() {
        vertices.reallocate(200 * 200 * 4 + 4096);
        front.reallocate(200 * 200 * 6 + 4096);
        back.reallocate(200 * 200 * 6 + 4096);
    }
    // set_used(0) only resets the count and keeps the memory, so every iteration starts empty
    // without a new allocation.
    void Clear() {
        vertices.set_used(0);
        front.set_used(0);
        back.set_used(0);
    }
    // Swapping the first two indices turns each triangle's winding round: 0, 1, 2 becomes 1, 0, 2.
    // It reads the finished front list, so it runs after the front is filled.
    void Back() {
        for (u32 i = 0; i + 2 < front.size(); i += 3) {
            back.push_back(front[i + 1]);
            back.push_back(front[i]);
            back.push_back(front[i + 2]);
        }
    }
};

// Runs one build and counts six indices, that is two triangles, as a quad. Clipped cells therefore
// count by the triangles they produce.
u32 QuadsOf(bool gridMapping) {
    SBuffers b;
    CCeilingTessellator t;
    t.TessellateCells(Polygon(gridMapping), Room(), Mapping(), b.vertices, b.front);
    return b.front.size() / 6;
}

void Build(benchmark::State& state, bool gridMapping) {
    SBuffers b;
    CCeilingTessellator t;
    const STextureMapping m = Mapping();
    for (auto _ : state) {
        b.Clear();
        t.TessellateCells(Polygon(gridMapping), Room(), m, b.vertices, b.front);
        b.Back();
        // Keeps the compiler from dropping the work, as nothing else reads the result.
        benchmark::DoNotOptimize(b.back.pointer());
    }
    state.counters["clipped cells"] = t.ClippedCells();
}

// The same number of quads on the cell lattice, no clipping, no inside test.
void LowerBound(benchmark::State& state, bool gridMapping) {
    // Counted before the loop, so this extra build stays out of the measured time.
    const u32 quads = QuadsOf(gridMapping);
    SBuffers b;
    const STextureMapping m = Mapping();
    for (auto _ : state) {
        b.Clear();
        for (u32 q = 0; q < quads; ++q) {
            // Quads fill rows of 200 cells, 50 mm wide: q = 205 is column 5, row 1, so x0 = 250
            // and y0 = 50. The second modulo starts again at row 0 after 40000 quads.
            const double x0 = (q % 200) * 50.0, y0 = (q / 200 % 200) * 50.0, x1 = x0 + 50, y1 = y0 + 50;
            const u32 base = b.vertices.size();
            b.vertices.push_back(CCeilingTessellator::MakeVertex(x0, y0, m));
            b.vertices.push_back(CCeilingTessellator::MakeVertex(x1, y0, m));
            b.vertices.push_back(CCeilingTessellator::MakeVertex(x1, y1, m));
            b.vertices.push_back(CCeilingTessellator::MakeVertex(x0, y1, m));
            const u32 quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            for (u32 i : quad)
                b.front.push_back(i);
        }
        b.Back();
        benchmark::DoNotOptimize(b.back.pointer());
    }
}

void BM_CeilingBuild(benchmark::State& s) { Build(s, false); }
void BM_CeilingBuildLowerBound(benchmark::State& s) { LowerBound(s, false); }
void BM_CeilingBuildGridMapping(benchmark::State& s) { Build(s, true); }
void BM_CeilingBuildGridMappingLowerBound(benchmark::State& s) { LowerBound(s, true); }

// The repetitions are what yield a median, the one aggregate CMedianReporter stores.
#define SV_REPEAT Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true)
BENCHMARK(BM_CeilingBuildLowerBound)->SV_REPEAT;
BENCHMARK(BM_CeilingBuild)->SV_REPEAT;
BENCHMARK(BM_CeilingBuildGridMappingLowerBound)->SV_REPEAT;
BENCHMARK(BM_CeilingBuildGridMapping)->SV_REPEAT;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& m = reporter.medians;
    // A benchmark left out by a command line filter has no entry, and the lookup then gives 0. The
    // check below skips the ratios in that case instead of dividing by zero.
    const double plain = m["BM_CeilingBuild"], plainBound = m["BM_CeilingBuildLowerBound"];
    const double mapped = m["BM_CeilingBuildGridMapping"], mappedBound = m["BM_CeilingBuildGridMappingLowerBound"];
    if (plainBound > 0 && mappedBound > 0) {
        std::printf("10 m x 10 m, %u cell quads: build %.3f ms, lower bound %.3f ms, ratio %.2f (goal <= 2)\n",
                    QuadsOf(false), plain * 1e3, plainBound * 1e3, plain / plainBound);
        std::printf("with a grid mapping, %u cell quads: build %.3f ms, lower bound %.3f ms, ratio %.2f (goal <= 2)\n",
                    QuadsOf(true), mapped * 1e3, mappedBound * 1e3, mapped / mappedBound);
    }
    benchmark::Shutdown();
    return 0;
}
