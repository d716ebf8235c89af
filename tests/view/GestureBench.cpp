// The design-mode gestures on a large design (a 10 m x 10 m ceiling on a 300 grid full of
// pictured panels, 40 walls, 300 facilities, 100 visible light markers), each against a floor
// measured in the same run on the same scene:
//   - undo and redo of a host move and of a 3 x 2 paint stroke, each with its frame, against the
//     release of the same edit (which stores it, tells the host and draws its frame), and the
//     memory a history of 1000 paint strokes of 4 cells keeps (measured on the heap);
//   - a pick at a client point against the engine's bare ray tests on the same selectors;
//   - a host-drag step that changes the snapped delta (region repaint, texture refresh, frame)
//     and a painting step, each against one bare frame of the same scene at the same size;
// on Burning's Video and, when the display offers it, OpenGL. Steps that change nothing are
// counted: they must draw no frame. Needs a display (Xvfb will do).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>
#include "BenchReporter.h"
#include "CGestureController.h"
#include "COffscreenFrame.h"
#include "CScenePicker.h"
#include "GestureFixture.h"
#include "ModuleState.h"

using namespace irr;
using core::vector3df;

namespace {

constexpr unsigned kWidth = 1000, kHeight = 700;
constexpr int kPanel = 501, kLamp = 502, kOtherPanel = 503;

struct SDriverCase {
    video::E_DRIVER_TYPE type;
    const char* name;
};
const SDriverCase kDrivers[] = {{video::EDT_BURNINGSVIDEO, "Burning's Video"}, {video::EDT_OPENGL, "OpenGL"}};

std::vector<char> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), {});
}

// 40 corners: ten along each side of the square.
std::string LargeDesign() {
    std::ostringstream xml;
    xml << "<design _ag=\"300\" _af=\"300\" _am=\"";
    const double side = 10000;
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 10; ++i) {
            const double t = side * i / 10;
            const double x = s == 0 ? t : s == 1 ? side : s == 2 ? side - t : 0;
            const double y = s == 0 ? 0 : s == 1 ? t : s == 2 ? side : side - t;
            xml << (s || i ? " " : "") << x << "," << y;
        }
    xml << "\"><_an>";
    for (int row = 0; row < 34; ++row)
        for (int column = 0; column < 34; ++column)
            if ((column % 8 != 3 || row % 8 != 3) && !(row >= 20 && row < 26 && column >= 20 && column < 26))
                xml << "<_aq _ar=\"" << kPanel << "\" _as=\"0\" _at=\"" << column << "\" _au=\"" << row << "\"/>";
    xml << "</_an><_ao>";
    int key = 1;
    for (int row = 3; row < 34; row += 8)
        for (int column = 3; column < 34; column += 8)
            xml << "<_ap _b3=\"" << kLamp << "\" _as=\"0\" _at=\"" << column << "\" _au=\"" << row << "\" _df=\""
                << key++ << "\"/>";
    xml << "</_ao></design>";
    return xml.str();
}

// The fake view of the gestures: client points are plan millimetres, the rays go straight up
// to the ceiling; a redraw renders one frame of the scene.
class CBenchView : public IGestureView {
public:
    core::line3df GestureRay(int x, int y) override {
        return core::line3df(vector3df(float(x), 1000, float(y)), vector3df(float(x), 5000, float(y)));
    }
    void GestureRedraw() override {
        ++frames;
        if (frame && scene) frame->Render(*scene, false);
    }
    COffscreenFrame* frame = nullptr;
    scene::ISceneManager* scene = nullptr;
    int frames = 0;
};

// The large design on one driver's device, with a camera below the ceiling seeing all of it.
struct SBenchScene {
    std::unique_ptr<CGestureFixture> fixture;
    std::vector<char> panelPicture, lampPicture;
    std::unique_ptr<COffscreenFrame> frame;
    scene::ICameraSceneNode* camera = nullptr;
    CBenchView view;
    std::unique_ptr<CGestureController> controller;

    explicit SBenchScene(video::E_DRIVER_TYPE driver) {
        fixture = std::make_unique<CGestureFixture>(driver, 320, 240);
        if (!fixture->device) return;
        panelPicture = ReadBytes(SV_SAMPLES_DIR "/catalog/pictures/panel-300-white.png");
        lampPicture = ReadBytes(SV_SAMPLES_DIR "/catalog/pictures/lamp-300.png");
        auto& types = TheCatalog().candyTypes;
        types.push_back(std::make_unique<CCandyType>(kPanel, "panel", 1, 0, 300, 300, 0, true, false,
                                                     panelPicture.data(), int(panelPicture.size()), false));
        types.push_back(std::make_unique<CCandyType>(kLamp, "lamp", 3, 0, 300, 300, 0, true, false,
                                                     lampPicture.data(), int(lampPicture.size()), false));
        types.push_back(std::make_unique<CCandyType>(kOtherPanel, "other", 1, 0, 300, 300, 0, true, false,
                                                     lampPicture.data(), int(lampPicture.size()), false));
        fixture->Build(LargeDesign());
        for (int i = 0; i < 300; ++i)
            fixture->AddBox(vector3df(float(500 + (i % 20) * 450), 0, float(500 + (i / 20) * 600)));
        for (int i = 0; i < 100; ++i) {
            auto light = fixture->design->MakeDefaultLight();
            light->light.Position = vector3df(float(700 + (i % 10) * 900), 1900, float(700 + (i / 10) * 900));
            fixture->design->AddLight(std::move(light));
        }
        scene::ISceneManager* smgr = fixture->smgr;
        camera = smgr->addCameraSceneNode(smgr->getRootSceneNode(), vector3df(5000, -7000, 5000),
                                          vector3df(5000, 2400, 5000), -1, true);
        camera->setUpVector(vector3df(0, 0, -1));
        camera->setFarValue(100000);
        camera->setAspectRatio(float(kWidth) / kHeight);
        frame = std::make_unique<COffscreenFrame>(*fixture->driver, kWidth, kHeight);
        frame->Render(*smgr, false);  // the camera's frustum and the absolute positions
        fixture->UpdatePositions();
        view.frame = frame.get();
        view.scene = smgr;
        controller = std::make_unique<CGestureController>(*fixture->design, view);
    }
    ~SBenchScene() {
        controller.reset();
        frame.reset();
        fixture.reset();
    }
    bool Ready() const { return fixture && fixture->device && frame && frame->Valid(); }

    SPickView PickView() const {
        SPickView v;
        v.scene = fixture->smgr;
        v.camera = camera;
        v.eye = camera->getAbsolutePosition();
        v.width = kWidth;
        v.height = kHeight;
        return v;
    }
    // Presses as the view does: the pick along the ray of the point, then the controller.
    bool Press(int x, int y, CCandyType* selected) {
        SHitRecord hit;
        SPickView v = PickView();
        const core::line3df ray = view.GestureRay(x, y);
        v.eye = ray.start;
        CScenePicker(*fixture->design).PickRay(v, ray, hit);
        return controller->Press(x, y, hit, selected, *fixture->smgr);
    }
};

std::unique_ptr<SBenchScene> current;
int currentDriver = -1;
int unchangedFrames[2] = {-1, -1};

SBenchScene* SceneFor(int driver) {
    if (currentDriver != driver) {
        current.reset();
        current = std::make_unique<SBenchScene>(kDrivers[driver].type);
        currentDriver = driver;
    }
    return current->Ready() ? current.get() : nullptr;
}

void BareFrame(benchmark::State& state, int driver) {
    SBenchScene* s = SceneFor(driver);
    if (!s) return state.SkipWithError("no device");
    for (auto _ : state) s->frame->Render(*s->fixture->smgr, false);
}

void Pick(benchmark::State& state, int driver) {
    SBenchScene* s = SceneFor(driver);
    if (!s) return state.SkipWithError("no device");
    const CScenePicker picker(*s->fixture->design);
    const SPickView view = s->PickView();
    SHitRecord hit;
    for (auto _ : state) {
        picker.Pick(view, int(kWidth / 2), int(kHeight / 2), hit);
        benchmark::DoNotOptimize(hit.ceiling);
    }
}

// The floor of the pick: the engine's ray test on every selector the pick looks at.
void BareRayTests(benchmark::State& state, int driver) {
    SBenchScene* s = SceneFor(driver);
    if (!s) return state.SkipWithError("no device");
    CSolidDesign& d = *s->fixture->design;
    std::vector<scene::ITriangleSelector*> selectors = {d.TopDesign()->selectors[0], d.floor->selector};
    for (const auto& wall : d.walls) selectors.push_back(wall->selectors[0]);
    for (const auto& facility : d.facilities) selectors.push_back(facility->selector);
    for (const auto& light : d.lights) selectors.push_back(light->selector);
    scene::ISceneCollisionManager* collision = s->fixture->smgr->getSceneCollisionManager();
    const core::line3df ray = CScenePicker::RayThroughPixel(*s->camera, int(kWidth / 2), int(kHeight / 2), kWidth, kHeight);
    for (auto _ : state) {
        int hits = 0;
        for (scene::ITriangleSelector* selector : selectors) {
            vector3df point;
            core::triangle3df triangle;
            scene::ISceneNode* node = nullptr;
            hits += collision->getCollisionPoint(ray, selector, point, triangle, node);
        }
        benchmark::DoNotOptimize(hits);
    }
}

// Lamp 1 sits in cell (3, 3): its centre is (1050, 1050). Each step moves it one cell further or
// back, so every step changes the snapped delta.
void HostDragStep(benchmark::State& state, int driver) {
    SBenchScene* s = SceneFor(driver);
    if (!s) return state.SkipWithError("no device");
    if (!s->Press(1050, 1050, nullptr) || s->controller->DragKind() != 1) return state.SkipWithError("no host");
    bool far = false;
    for (auto _ : state) {
        far = !far;
        s->controller->Move(far ? 1350 : 1650, 1050);
    }
    // Steps that change nothing: the same point again and again.
    const int before = s->view.frames;
    for (int i = 0; i < 100; ++i) s->controller->Move(far ? 1350 : 1650, 1060);
    unchangedFrames[driver] = s->view.frames - before;
    s->controller->Cancel();
}

// A stroke in the free block around cell (22, 22), its current cell moving one cell to and fro.
void PaintStep(benchmark::State& state, int driver) {
    SBenchScene* s = SceneFor(driver);
    if (!s) return state.SkipWithError("no device");
    CCandyType* panel = TheCatalog().FindCandyType(kPanel);
    if (!s->Press(6150, 6150, panel) || s->controller->DragKind() != 2) return state.SkipWithError("no painting");
    bool far = false;
    for (auto _ : state) {
        far = !far;
        s->controller->Move(far ? 6750 : 6450, 6450);
    }
    s->controller->Cancel();
}

// ---- Undo and redo ------------------------------------------------------------------------

template <class F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void NoRemoveTiles(const char*, const char*) {}

// What one timed iteration measures of an edit: its release, its undo or its redo (each with
// the one frame it draws). The edit is a move of lamp 1 one cell right, or a 3 x 2 stroke over
// empty cells; every iteration ends where it began.
enum class EPhase { Release, Undo, Redo };

void EditPhase(benchmark::State& state, int driver, bool paint, EPhase phase) {
    SBenchScene* s = SceneFor(driver);
    if (!s) return state.SkipWithError("no device");
    TheModule().callbacks.removeTiles = NoRemoveTiles;
    CEditHistory& history = s->fixture->design->history;
    CCandyType* panel = TheCatalog().FindCandyType(kPanel);
    auto redraw = [&] { s->view.GestureRedraw(); };
    for (auto _ : state) {
        const bool pressed = paint ? s->Press(6150, 6150, panel) : s->Press(1050, 1050, nullptr);
        if (!pressed) return state.SkipWithError("nothing to drag");
        s->controller->Move(paint ? 6750 : 1350, paint ? 6450 : 1050);
        double seconds = 0;
        if (phase == EPhase::Release) {
            seconds = Seconds([&] { s->controller->Release(); });
            history.Undo();
        } else {
            s->controller->Release();
            if (phase == EPhase::Undo) {
                seconds = Seconds([&] { history.Undo(); redraw(); });
            } else {
                history.Undo();
                seconds = Seconds([&] { history.Redo(); redraw(); });
                history.Undo();
            }
        }
        state.SetIterationTime(seconds);
    }
    TheModule().callbacks.removeTiles = nullptr;
    history.Clear();
}

double historyMegabytes = -1, historyCountedMegabytes = -1;

// 1000 strokes of 2 x 2 cells over the panels of the large design, each replacing four panels by
// four of another product (so that every stroke is a step), without frames; the heap's growth
// is what the history keeps (the design's panel count stays the same).
void MeasureHistoryMemory(SBenchScene& s) {
    CEditHistory& history = s.fixture->design->history;
    history.Clear();
    COffscreenFrame* frame = s.view.frame;
    s.view.frame = nullptr;
    CCandyType* types[2] = {TheCatalog().FindCandyType(kOtherPanel), TheCatalog().FindCandyType(kPanel)};
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 1000; ++i) {
        // Blocks of the first 16 columns and rows, which are panels but for cell (3, 3).
        const int column = 4 + (i % 5) * 2, row = 4 + (i / 5 % 5) * 2;
        CCandyType* type = types[(i / 25) % 2];
        if (!s.Press(column * 300 + 150, row * 300 + 150, type)) return;
        s.controller->Move(column * 300 + 450, row * 300 + 450);
        s.controller->Release();
    }
    const size_t after = mallinfo2().uordblks;
    if (history.UndoCount() == 1000) {
        historyMegabytes = double(after - before) / (1 << 20);
        historyCountedMegabytes = double(history.Bytes()) / (1 << 20);
    }
    history.Clear();
    s.view.frame = frame;
}

void BM_MoveReleaseBurnings(benchmark::State& s) { EditPhase(s, 0, false, EPhase::Release); }
void BM_MoveUndoBurnings(benchmark::State& s) { EditPhase(s, 0, false, EPhase::Undo); }
void BM_MoveRedoBurnings(benchmark::State& s) { EditPhase(s, 0, false, EPhase::Redo); }
void BM_StrokeReleaseBurnings(benchmark::State& s) { EditPhase(s, 0, true, EPhase::Release); }
void BM_StrokeUndoBurnings(benchmark::State& s) { EditPhase(s, 0, true, EPhase::Undo); }
void BM_StrokeRedoBurnings(benchmark::State& s) { EditPhase(s, 0, true, EPhase::Redo); }
void BM_HistoryMemoryBurnings(benchmark::State& state) {
    SBenchScene* s = SceneFor(0);
    if (!s) return state.SkipWithError("no device");
    for (auto _ : state) MeasureHistoryMemory(*s);
}

void BM_FrameBurnings(benchmark::State& s) { BareFrame(s, 0); }
void BM_RayTestsBurnings(benchmark::State& s) { BareRayTests(s, 0); }
void BM_PickBurnings(benchmark::State& s) { Pick(s, 0); }
void BM_HostStepBurnings(benchmark::State& s) { HostDragStep(s, 0); }
void BM_PaintStepBurnings(benchmark::State& s) { PaintStep(s, 0); }
void BM_FrameOpenGL(benchmark::State& s) { BareFrame(s, 1); }
void BM_RayTestsOpenGL(benchmark::State& s) { BareRayTests(s, 1); }
void BM_PickOpenGL(benchmark::State& s) { Pick(s, 1); }
void BM_HostStepOpenGL(benchmark::State& s) { HostDragStep(s, 1); }
void BM_PaintStepOpenGL(benchmark::State& s) { PaintStep(s, 1); }

#define SV_REPEAT Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true)
// OpenGL first: the engine cannot make an OpenGL device once a software device has gone.
BENCHMARK(BM_FrameOpenGL)->SV_REPEAT;
BENCHMARK(BM_HostStepOpenGL)->SV_REPEAT;
BENCHMARK(BM_PaintStepOpenGL)->SV_REPEAT;
BENCHMARK(BM_RayTestsOpenGL)->SV_REPEAT;
BENCHMARK(BM_PickOpenGL)->SV_REPEAT;
BENCHMARK(BM_FrameBurnings)->SV_REPEAT;
BENCHMARK(BM_HostStepBurnings)->SV_REPEAT;
BENCHMARK(BM_PaintStepBurnings)->SV_REPEAT;
BENCHMARK(BM_RayTestsBurnings)->SV_REPEAT;
BENCHMARK(BM_PickBurnings)->SV_REPEAT;
BENCHMARK(BM_MoveReleaseBurnings)->SV_REPEAT->UseManualTime();
BENCHMARK(BM_MoveUndoBurnings)->SV_REPEAT->UseManualTime();
BENCHMARK(BM_MoveRedoBurnings)->SV_REPEAT->UseManualTime();
BENCHMARK(BM_StrokeReleaseBurnings)->SV_REPEAT->UseManualTime();
BENCHMARK(BM_StrokeUndoBurnings)->SV_REPEAT->UseManualTime();
BENCHMARK(BM_StrokeRedoBurnings)->SV_REPEAT->UseManualTime();
BENCHMARK(BM_HistoryMemoryBurnings)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    current.reset();
    std::printf("large design: 10 m x 10 m ceiling on a 300 grid, 40 walls, 300 facilities, 100 markers, "
                "frame %u x %u\n", kWidth, kHeight);
    const char* suffix[2] = {"Burnings", "OpenGL"};
    for (int d = 0; d < 2; ++d) {
        auto median = [&](const char* what) { return reporter.medians[std::string("BM_") + what + suffix[d]]; };
        const double frame = median("Frame"), rays = median("RayTests");
        if (!(frame > 0) || !(rays > 0)) {
            std::printf("%s: not measured (no device)\n", kDrivers[d].name);
            continue;
        }
        std::printf("%s: pick / bare ray tests = %.2f (goal <= 1.3)\n", kDrivers[d].name, median("Pick") / rays);
        std::printf("%s: host-drag step / bare frame = %.2f (goal <= 1.3)\n", kDrivers[d].name,
                    median("HostStep") / frame);
        std::printf("%s: painting step / bare frame = %.2f (goal <= 1.3)\n", kDrivers[d].name,
                    median("PaintStep") / frame);
        std::printf("%s: frames drawn by 100 steps that change nothing = %d (goal 0)\n", kDrivers[d].name,
                    unchangedFrames[d]);
        std::printf("%s: bare frame %.2f ms, bare ray tests %.3f ms\n", kDrivers[d].name, frame * 1e3, rays * 1e3);
        const double moveRelease = median("MoveRelease"), strokeRelease = median("StrokeRelease");
        if (moveRelease > 0 && strokeRelease > 0) {
            std::printf("%s: undo of a host move / its release = %.2f, redo / release = %.2f (goal <= 1.3)\n",
                        kDrivers[d].name, median("MoveUndo") / moveRelease, median("MoveRedo") / moveRelease);
            std::printf("%s: undo of a 3 x 2 stroke / its release = %.2f, redo / release = %.2f (goal <= 1.3)\n",
                        kDrivers[d].name, median("StrokeUndo") / strokeRelease, median("StrokeRedo") / strokeRelease);
        }
    }
    if (historyMegabytes >= 0)
        std::printf("history of 1000 paint strokes of 4 cells: %.2f MB on the heap, %.2f MB as counted by the "
                    "history (goal < 2 MB)\n", historyMegabytes, historyCountedMegabytes);
    benchmark::Shutdown();
    return 0;
}
