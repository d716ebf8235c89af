// Time to the first presented frame of the design dialog on the furnished sample room, and of a
// resize (stop plus start of the view's engine), each against the floor of the same run: reading
// the same design and presenting one empty frame of the same size.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include "CBrivaneSolidView.h"
#include "CEngineDevice.h"
#include "COffscreenFrame.h"
#include "CSolidDesign.h"
#include "CSolidWnd.h"
#include "DesignReader.h"

extern "C" int BenchPourCatalog(const char* catalogDir, const char* homeDir);
extern "C" void BenchClearCatalog(void);

namespace {

// The view's client size in the dialog as it opens, measured once before the runs.
wxSize viewSize(1000, 700);

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

const std::string& FurnishedRoom() {
    static const std::string text = ReadText(SV_SAMPLES_DIR "/designs/furnished.xml");
    return text;
}

void Pump() {
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->Yield(true);
}

// A window that presents one frame of the clear colour, the way the view presents its frames.
class CEmptyView : public wxWindow {
public:
    CEmptyView(wxWindow* parent, const wxSize& size) : wxWindow(parent, wxID_ANY, wxPoint(0, 0), size) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            if (image.IsOk()) {
                dc.DrawBitmap(wxBitmap(image), 0, 0);
                ++presented;
            }
        });
    }
    wxImage image;
    int presented = 0;
};

void Floor(benchmark::State& state) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "floor", wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(viewSize);
    CEmptyView* view = new CEmptyView(frame, viewSize);
    frame->Show();
    Pump();
    irr::IrrlichtDevice* device = CEngineDevice::Instance().Acquire();
    for (auto _ : state) {
        std::unique_ptr<CSolidDesign> design = ReadDesignUtf8(FurnishedRoom());
        const wxSize size = view->GetClientSize();
        COffscreenFrame empty(*device->getVideoDriver(), size.x, size.y);
        empty.RenderEmpty();
        view->image = wxImage(size.x, size.y, false);
        std::copy(empty.Rgb().begin(), empty.Rgb().end(), view->image.GetData());
        const int before = view->presented;
        view->Refresh(false);
        view->Update();
        while (view->presented == before) Pump();
        benchmark::DoNotOptimize(design.get());
    }
    frame->Destroy();
    Pump();
}

// The dialog call up to its first presented frame: read the design, build the dialog (which
// creates the view and starts its engine), show it and wait for the view's first paint.
void FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<CSolidDesign> design = ReadDesignUtf8(FurnishedRoom());
        auto* dialog = new CBrivaneSolidView(nullptr, *design);
        dialog->Show();
        while (dialog->View().PresentedFrames() == 0) Pump();
        state.PauseTiming();
        dialog->Destroy();
        Pump();
        state.ResumeTiming();
    }
}

void Resize(benchmark::State& state) {
    std::unique_ptr<CSolidDesign> design = ReadDesignUtf8(FurnishedRoom());
    auto* dialog = new CBrivaneSolidView(nullptr, *design);
    dialog->Show();
    CSolidWnd& view = dialog->View();
    while (view.PresentedFrames() == 0) Pump();
    for (auto _ : state) {
        const unsigned before = view.PresentedFrames();
        view.StopEngine();
        view.StartEngine(view.WorkMode(), design->viewState->lastViewMode, view.ShowWholeRoom());
        while (view.PresentedFrames() == before) Pump();
    }
    dialog->Destroy();
    Pump();
}

// Keeps the mean real times so that the ratios can be printed after the run.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) {
                const std::string name = run.benchmark_name();
                seconds[name.substr(0, name.find('/'))] = run.GetAdjustedRealTime();
            }
    }
    std::map<std::string, double> seconds;
};

}  // namespace

BENCHMARK(Floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(FirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Resize)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!EnsureWxRuntime()) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const std::string home = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/sv-view-bench";
    std::system(("mkdir -p '" + home + "'").c_str());
    if (BenchPourCatalog(SV_SAMPLES_DIR "/catalog", home.c_str()) != 0) return 1;
    {
        std::unique_ptr<CSolidDesign> design = ReadDesignUtf8(FurnishedRoom());
        auto* dialog = new CBrivaneSolidView(nullptr, *design);
        dialog->Show();
        while (dialog->View().PresentedFrames() == 0) Pump();
        viewSize = dialog->View().GetClientSize();
        std::printf("frames rendered before the first was presented: %u\n", dialog->View().RenderedFrames());
        dialog->Destroy();
        Pump();
    }
    std::printf("view size %d x %d\n", viewSize.x, viewSize.y);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double floor = reporter.seconds["Floor"];
    if (floor > 0) {
        std::printf("driver: %ls\n", CEngineDevice::Instance().Device()->getVideoDriver()->getName());
        std::printf("first frame / floor = %.2f (goal <= 3)\n", reporter.seconds["FirstFrame"] / floor);
        std::printf("resize / floor      = %.2f (goal <= 2)\n", reporter.seconds["Resize"] / floor);
    }
    BenchClearCatalog();  // ClearMasterData: the view runtime goes with it
    return 0;
}
