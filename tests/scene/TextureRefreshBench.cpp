// The ceiling texture's refresh after a one-cell repaint of a 10 m x 10 m ceiling image: the
// changed pixels written into the texture in place, against the re-encode path (the whole image
// as a bitmap file in memory, decoded by the engine into a new texture). Runs on Burning's Video
// and, when the display offers it, OpenGL; prints the ratio of each driver's two medians.
// Needs a display (Xvfb will do).
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <irrlicht.h>
#include "BenchReporter.h"
#include "CImageTexture.h"
#include "CRoof.h"
#include "RoofImagePainter.h"

using namespace irr;

namespace {

struct SDriverCase {
    video::E_DRIVER_TYPE type;
    const char* name;
};
const SDriverCase kDrivers[] = {{video::EDT_BURNINGSVIDEO, "Burning's Video"}, {video::EDT_OPENGL, "OpenGL"}};

struct SCeiling {
    CRoof roof;
    std::unique_ptr<CRoofDesign> design;
    SIntRect cell;
    SCeiling() {
        design = std::make_unique<CRoofDesign>(&roof, nullptr);
        design->outline = {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}};
        design->columnSize = design->rowSize = 600;
        design->UpdateDerivedOutlines();
        design->UpdateGridBounds();
        design->UpdateCeilingPolygon();
        RepaintRoofImage(*design);
        SIntRect cells;
        cells.left = cells.right = 7;
        cells.top = cells.bottom = 9;
        cell = design->CellsToPixelRect(cells);
    }
};

SCeiling& Ceiling() {
    static SCeiling* c = new SCeiling();
    return *c;
}

// One device per driver for the whole run (the view keeps one per process too).
IrrlichtDevice* Device(int driver) {
    static IrrlichtDevice* devices[2] = {nullptr, nullptr};
    static bool tried[2] = {false, false};
    if (!tried[driver]) {
        tried[driver] = true;
        SIrrlichtCreationParameters p;
        p.DriverType = kDrivers[driver].type;
        p.WindowSize = {320, 240};
        p.LoggingLevel = ELL_NONE;
        devices[driver] = createDeviceEx(p);
    }
    return devices[driver];
}

void Refresh(benchmark::State& state, int driver, bool inPlace) {
    IrrlichtDevice* device = Device(driver);
    if (!device) {
        state.SkipWithError("no device");
        return;
    }
    SCeiling& c = Ceiling();
    {
        CImageTexture texture(device->getSceneManager(), c.design.get());
        texture.Load(c.design->roofImage);
        if (inPlace && !texture.UpdateInPlace(c.design->roofImage, c.cell)) {
            state.SkipWithError("the driver refused the in-place update");
            return;
        }
        for (auto _ : state) {
            if (inPlace) {
                texture.UpdateInPlace(c.design->roofImage, c.cell);
            } else {
                texture.Load(c.design->roofImage);
            }
            benchmark::DoNotOptimize(texture.Texture());
        }
    }
}

void BM_InPlaceBurnings(benchmark::State& s) { Refresh(s, 0, true); }
void BM_ReencodeBurnings(benchmark::State& s) { Refresh(s, 0, false); }
void BM_InPlaceOpenGL(benchmark::State& s) { Refresh(s, 1, true); }
void BM_ReencodeOpenGL(benchmark::State& s) { Refresh(s, 1, false); }

#define SV_REPEAT Unit(benchmark::kMicrosecond)->Iterations(100)->Repetitions(7)->ReportAggregatesOnly(true)
BENCHMARK(BM_ReencodeBurnings)->SV_REPEAT;
BENCHMARK(BM_InPlaceBurnings)->SV_REPEAT;
BENCHMARK(BM_ReencodeOpenGL)->SV_REPEAT;
BENCHMARK(BM_InPlaceOpenGL)->SV_REPEAT;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const SCeiling& c = Ceiling();
    std::printf("ceiling image %d x %d, one cell = %d x %d pixels\n", c.design->roofImage.Width(),
                c.design->roofImage.Height(), c.cell.right - c.cell.left + 1, c.cell.bottom - c.cell.top + 1);
    const char* names[2][2] = {{"BM_InPlaceBurnings", "BM_ReencodeBurnings"}, {"BM_InPlaceOpenGL", "BM_ReencodeOpenGL"}};
    for (int d = 0; d < 2; ++d) {
        const double inPlace = reporter.medians[names[d][0]], reencode = reporter.medians[names[d][1]];
        if (inPlace > 0 && reencode > 0)
            std::printf("%s: in place %.1f us, re-encode %.1f us, in place / re-encode = %.3f\n", kDrivers[d].name,
                        inPlace * 1e6, reencode * 1e6, inPlace / reencode);
        else
            std::printf("%s: not measured (no device)\n", kDrivers[d].name);
    }
    benchmark::Shutdown();
    return 0;
}
