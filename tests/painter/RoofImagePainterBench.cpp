// Full repaint of a ceiling of about 1024 pixels covered with panels and a few dozen appliances,
// against the partial repaint that follows moving one appliance by one cell. Prints the partial
// repaint's median as a share of the full repaint's median, measured in the same run. Both reuse
// the pictures the design keeps resampled; the first full repaint of a design, which resamples
// them, is measured too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include "CScaledPictures.h"
#include "PainterFixture.h"
#include "RoofImagePainter.h"

namespace {

// A 7.2 m x 4.8 m ceiling of 300 mm panels (24 x 16 cells, 1025 x 684 pixels) with pictures of
// the size catalog pictures have, and 36 lamps.
CPainterFixture& Ceiling()
{
    static CPainterFixture* f = [] {
        auto* c = new CPainterFixture(7200, 4800, 300);
        CCandyType* panels[2] = {c->QuadrantType(300, 300, 256, 256),
                                 c->SolidType(300, 300, Rgb(230, 230, 225), 200, 200)};
        for (int row = 0; row < 16; ++row)
            for (int column = 0; column < 24; ++column)
                c->AddTile(panels[(row + column) % 2], column, row, (column % 4) * 90);
        // Square and long lamps with see-through surroundings, as catalog pictures of lamps are.
        CCandyType* lamps[2] = {c->SolidType(300, 300, 0, 128, 128), c->SolidType(300, 600, 0, 128, 256)};
        for (CCandyType* lamp : lamps) {
            CBitmap32& picture = lamp->image.bitmap;
            lamp->image.bitsPerPixel = 32;
            for (int y = 0; y < picture.Height(); ++y)
                for (int x = 0; x < picture.Width(); ++x) {
                    const int dx = x - 64, dy = (y - picture.Height() / 2) * 128 / picture.Height();
                    *picture.Pixel(x, y) = dx * dx + dy * dy < 3600 ? 0xF0FFFFE0u : 0x00000000u;
                }
        }
        for (int i = 0; i < 36; ++i)
            c->AddHost(lamps[i % 2], 1 + (i % 9) * 2 + (i / 9) % 2, 1 + (i / 9) * 4, (i % 4 == 1) * 90);
        RepaintRoofImage(*c->design);
        return c;
    }();
    return *f;
}

void BM_FullRepaint(benchmark::State& state)
{
    CRoofDesign& d = *Ceiling().design;
    for (auto _ : state) {
        RepaintRoofImage(d);
        benchmark::DoNotOptimize(d.roofImage.Bits());
    }
}

void BM_FirstFullRepaint(benchmark::State& state)
{
    CRoofDesign& d = *Ceiling().design;
    for (auto _ : state) {
        d.scaledPictures.reset();
        RepaintRoofImage(d);
        benchmark::DoNotOptimize(d.roofImage.Bits());
    }
}

void BM_PartialRepaintOfHostMove(benchmark::State& state)
{
    CRoofDesign& d = *Ceiling().design;
    CHost* host = d.hosts[10].get();  // a one-cell lamp: the union of two cell rectangles
    int step = 1;
    for (auto _ : state) {
        RepaintRoofImage(d, host->MoveByCells(0, step));
        step = -step;
        benchmark::DoNotOptimize(d.roofImage.Bits());
    }
}

BENCHMARK(BM_FirstFullRepaint)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PartialRepaintOfHostMove)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Keeps the medians while printing as usual.
class CMedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime() /
                                                      benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;  // seconds
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    CMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double full = reporter.medians["BM_FullRepaint"];
    const double first = reporter.medians["BM_FirstFullRepaint"];
    const double partial = reporter.medians["BM_PartialRepaintOfHostMove"];
    if (full > 0 && partial > 0) {
        const CRoofDesign& d = *Ceiling().design;
        std::printf("ceiling image %d x %d, %zu panels, %zu appliances\n", d.roofImage.Width(),
                    d.roofImage.Height(), d.tiles.size(), d.hosts.size());
        std::printf("first full repaint (pictures resampled) median: %.3f ms\n", first * 1e3);
        std::printf("full repaint median: %.3f ms\n", full * 1e3);
        std::printf("partial repaint of one host move median: %.1f us\n", partial * 1e6);
        std::printf("partial / full: %.2f %% (goal < 2 %%)\n", 100.0 * partial / full);
    }
    benchmark::Shutdown();
    return 0;
}
