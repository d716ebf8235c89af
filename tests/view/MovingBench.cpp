// Moving around the furnished sample room: one turntable drag step of the globe and one walking
// step against the walls (the walls' outline is built and tested on every step), each drawn as
// a frame, against one bare frame of the same scene from the same camera place in the same run
// (goal: at most 1.1 times).
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include "BenchReporter.h"
#include "CSolidDesign.h"
#include "CSolidWnd.h"
#include "CViewEngine.h"
#include "CurrentDisplayPrefs.h"
#include "DesignReader.h"
#include "SDisplayPrefs.h"

extern "C" int BenchPourCatalog(const char* catalogDir, const char* homeDir);
extern "C" void BenchClearCatalog(void);

namespace {

constexpr unsigned kWidth = 1000, kHeight = 700;

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The furnished sample's scene on the engine, in the given viewing mode.
struct SScene {
    explicit SScene(int mode) : design(ReadDesignUtf8(ReadText(SV_SAMPLES_DIR "/designs/furnished.xml"))) {
        CurrentDisplayPrefs() = SDisplayPrefs();
        engine = std::make_unique<CViewEngine>(*design);
        if (!engine->Start(mode, mode, true, kWidth, kHeight)) std::abort();
        engine->ActivateMode(mode);
    }
    ~SScene() { engine.reset(); }
    std::unique_ptr<CSolidDesign> design;
    std::unique_ptr<CViewEngine> engine;
};

// Where the walking steps happen: up to the wall ahead, turned a little, so that the steps
// slide against it.
void WalkToTheWall(CViewEngine& engine) {
    for (int i = 0; i < 200; ++i) engine.WalkArrow(CWalkCamera::ARROW_UP);
    engine.WalkArrow(CWalkCamera::ARROW_RIGHT);
}

// The room turned and tilted by a drag from the centre to (640, 450).
void TurnTheRoom(CViewEngine& engine) {
    engine.GlobePress(500, 350, kWidth, kHeight);
    engine.GlobeDrag(640, 450, kWidth, kHeight);
}

void BareGlobeFrame(benchmark::State& state) {
    SScene scene(2);
    TurnTheRoom(*scene.engine);
    for (auto _ : state) benchmark::DoNotOptimize(scene.engine->Render(kWidth, kHeight));
}

void BareWalkFrame(benchmark::State& state) {
    SScene scene(3);
    WalkToTheWall(*scene.engine);
    for (auto _ : state) benchmark::DoNotOptimize(scene.engine->Render(kWidth, kHeight));
}

void TurntableStep(benchmark::State& state) {
    SScene scene(2);
    TurnTheRoom(*scene.engine);
    int step = 0;
    for (auto _ : state) {
        // Every step turns and tilts the room a little, back and forth about the same view.
        const int d = step++ % 2;
        scene.engine->GlobeDrag(640 + d, 450 + d, kWidth, kHeight);
        benchmark::DoNotOptimize(scene.engine->Render(kWidth, kHeight));
    }
    scene.engine->GlobeRelease();
}

void WalkStep(benchmark::State& state) {
    SScene scene(3);
    WalkToTheWall(*scene.engine);
    int step = 0;
    for (auto _ : state) {
        scene.engine->WalkArrow(step++ % 8 < 4 ? CWalkCamera::ARROW_UP : CWalkCamera::ARROW_DOWN);
        benchmark::DoNotOptimize(scene.engine->Render(kWidth, kHeight));
    }
}

}  // namespace

BENCHMARK(BareGlobeFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(TurntableStep)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BareWalkFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(WalkStep)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!EnsureWxRuntime()) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const std::string home = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/sv-moving-bench";
    std::system(("mkdir -p '" + home + "'").c_str());
    if (BenchPourCatalog(SV_SAMPLES_DIR "/catalog", home.c_str()) != 0) return 1;
    CMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double globe = reporter.medians["BareGlobeFrame"], walk = reporter.medians["BareWalkFrame"];
    if (globe > 0 && walk > 0) {
        std::printf("turntable step / bare frame = %.3f (goal <= 1.1)\n", reporter.medians["TurntableStep"] / globe);
        std::printf("walking step / bare frame   = %.3f (goal <= 1.1)\n", reporter.medians["WalkStep"] / walk);
    }
    BenchClearCatalog();
    return 0;
}
