// solidview-picture on 64 copies of the furnished sample at 800 x 600, headless:
//  - pictures per second with one worker and with one worker per core; prints
//    all-cores rate / (cores x one-worker rate) (goal: at least 0.7);
//  - the cost of one picture through the tool with one worker against SaveSolidDesignPicture
//    called in a loop in one process (the same pour, the same driver); prints tool / loop
//    (goal: at most 1.2).
// Each measurement is one batch of 64 pictures, repeated; the medians are compared.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../scene/BenchReporter.h"
#include "HostCatalog.h"
#include "HostFiles.h"
#include "solidview.h"

// Handed to the spawned tool, which thereby inherits the driver choice and the missing DISPLAY
// that main sets up.
extern char** environ;

namespace {

namespace fs = std::filesystem;
// One timed iteration has to make exactly this many pictures, because main divides the batch times
// by it to get the time of one picture.
constexpr int kDesigns = 64;

// Makes the folder of designs at the first call and returns the same path from then on. Main
// removes the whole folder at the end.
const fs::path& Work()
{
    static const fs::path work = [] {
        fs::path w = fs::temp_directory_path() / ("picture-bench-" + std::to_string(::getpid()));
        fs::create_directories(w / "designs");
        for (int i = 0; i < kDesigns; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "room%02d.xml", i);
            fs::copy_file(SV_SAMPLES_DIR "/designs/furnished.xml", w / "designs" / name);
        }
        return w;
    }();
    return work;
}

// Counts the processors this process may run on, not those in the machine, so a run pinned to 4 of
// 16 processors compares against 4. If the mask cannot be read, the answer is 1.
int Cores()
{
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

// Times the tool from the outside: one iteration runs from the start of the process to its exit,
// start-up included.
void RunTool(benchmark::State& state, int jobs)
{
    const std::string out = (Work() / ("out" + std::to_string(jobs))).string();
    const std::string jobsText = std::to_string(jobs), designs = (Work() / "designs").string();
    // Holds pointers into the strings above, so those must live until the last spawn. The closing
    // null ends the argument list.
    std::vector<const char*> argv = {SV_PICTURE_TOOL, "--plugin", SV_PLUGIN_PATH, "--catalog",
                                     SV_SAMPLES_DIR "/catalog", "--size", "800x600", "--jobs", jobsText.c_str(),
                                     "--out", out.c_str(), designs.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's output and errors to /dev/null, which keeps them out of the benchmark
    // report.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        // posix_spawn returns an error number instead of setting errno. The cast is there because
        // its parameter type lacks const; the texts are not changed.
        if (posix_spawn(&pid, SV_PICTURE_TOOL, &actions, nullptr, const_cast<char**>(argv.data()), environ) != 0) {
            state.SkipWithError("cannot start the tool");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A tool ended by a signal has no exit code, so WIFEXITED is asked first. Either kind of
        // failure marks the run as an error instead of reporting its time.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the tool failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    // kIsRate divides the count by the measured time: 64 pictures in 16 seconds are reported as 4
    // per second.
    state.counters["pictures/s"] = benchmark::Counter(double(kDesigns) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

void BM_ToolOneWorker(benchmark::State& state) { RunTool(state, 1); }
void BM_ToolAllCores(benchmark::State& state) { RunTool(state, Cores()); }

// The same pictures in this process: one pour, SaveSolidDesignPicture in a loop.
int AddHost(int, double, double, int) { return 0; }
int MoveHost(int, double, double) { return 0; }
void DeleteHost(int) {}
void RotateHost(int, int) {}
void PlaceTiles(int, int, const char*, const char*) {}

// Loading the plug-in, the pour and reading the designs happen before the timed loop, so the
// measured time covers the 64 saves alone. RunTool's time also contains the tool's start-up, and
// that difference is part of the tool / loop figure.
void BM_SaveInLoop(benchmark::State& state)
{
    void* lib = dlopen(SV_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
        state.SkipWithError("cannot load the plug-in");
        return;
    }
// Declares a local pointer with the name of the export, typed by the matching Fn type. The calls
// below then read like plain calls but go into the library that was just loaded.
#define SV_RESOLVE(name) auto* name = reinterpret_cast<name##Fn*>(dlsym(lib, #name))
    SV_RESOLVE(BeginPourMasterData);
    SV_RESOLVE(AddCandyCategory);
    SV_RESOLVE(AddCandyType);
    SV_RESOLVE(AddFacilityKind);
    SV_RESOLVE(AddFacilityCategory);
    SV_RESOLVE(AddFacilityModel);
    SV_RESOLVE(AddFacilityType);
    SV_RESOLVE(PostPourMasterData);
    SV_RESOLVE(ClearMasterData);
    SV_RESOLVE(SaveSolidDesignPicture);
#undef SV_RESOLVE
    HostSetLogging(0);
    const fs::path home = Work() / "home";
    fs::create_directories(home);
    const std::string homeDir = home.string() + "/";
    // The order matters from here: the catalog folder is set before the pour reads it, and the
    // rows go in between the begin and the post. Pictures come after the post.
    HostCatalogSetFolder(SV_SAMPLES_DIR "/catalog");
    BeginPourMasterData(homeDir.c_str(), 0, HostCatalogFreeModelData, HostCatalogGetModelData, 0, AddHost, MoveHost,
                        DeleteHost, RotateHost, PlaceTiles, HostCatalogGetCandyImage);
    const SCatalogExports exports = {AddCandyCategory, AddCandyType, AddFacilityKind,
                                     AddFacilityCategory, AddFacilityModel, AddFacilityType};
    HostCatalogPour(&exports, nullptr);
    PostPourMasterData();
    const fs::path out = Work() / "loop";
    fs::create_directories(out);
    std::vector<char16_t*> designs;
    std::vector<std::string> pictures;
    // The folder is read in no fixed order, which does no harm because the designs are identical
    // copies. Text and picture path are added together, so the same index finds both.
    for (const auto& entry : fs::directory_iterator(Work() / "designs")) {
        designs.push_back(HostReadDesign(entry.path().c_str()));
        pictures.push_back((out / entry.path().stem()).string() + ".png");
    }
    for (auto _ : state)
        for (size_t i = 0; i < designs.size(); ++i)
            if (SaveSolidDesignPicture(designs[i], 800, 600, pictures[i].c_str()) != SV_S_OK)
                state.SkipWithError("a picture failed");
    // The texts from HostReadDesign belong to the caller and are given back with free.
    for (char16_t* d : designs)
        std::free(d);
    // The plug-in lets go first, because it was given callbacks into the host catalog that the
    // next two calls release.
    ClearMasterData();
    HostCatalogRelease();
    HostCatalogFreeAll();
    state.counters["pictures/s"] = benchmark::Counter(double(kDesigns) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

// An iteration is already a whole batch, so the library is kept from choosing its own count; three
// repetitions give a median. Real time is needed because the tool's work is done in other
// processes, whose processor time would not show here.
#define SV_REPEAT Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime()
BENCHMARK(BM_SaveInLoop)->SV_REPEAT;
BENCHMARK(BM_ToolOneWorker)->SV_REPEAT;
BENCHMARK(BM_ToolAllCores)->SV_REPEAT;

// The machine may be shared: its load puts the all-cores figure into context.
std::string LoadAverage()
{
    std::FILE* f = std::fopen("/proc/loadavg", "r");
    char text[64] = "";
    if (f != nullptr) {
        if (std::fgets(text, sizeof text, f) == nullptr)
            text[0] = 0;
        std::fclose(f);
    }
    // Keeps the first figure, the one-minute average: "0.42 0.36 0.30 1/200 4242" becomes "0.42".
    // If the file could not be read, the text is empty and stays so.
    return std::string(text).substr(0, std::string(text).find(' '));
}

}  // namespace

int main(int argc, char** argv)
{
    // Read before the benchmarks start, since they raise the load themselves.
    const std::string loadBefore = LoadAverage();
    // Set before the first benchmark so that the loop in this process and the spawned tool see the
    // same environment. With different drivers the tool / loop figure would compare renderers.
    setenv("SOLIDVIEW_DRIVER", "burnings", 1);
    unsetenv("DISPLAY");
    benchmark::Initialize(&argc, argv);
    CMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double loop = reporter.medians["BM_SaveInLoop"], one = reporter.medians["BM_ToolOneWorker"],
                 all = reporter.medians["BM_ToolAllCores"];
    const int cores = Cores();
    // The figures need three measured times; the test also keeps a zero out of the divisions.
    if (loop > 0 && one > 0 && all > 0) {
        std::printf("%d pictures of 800 x 600, %d cores, load average %s before and %s after the run\n", kDesigns,
                    cores, loadBefore.c_str(), LoadAverage().c_str());
        std::printf("one picture: loop in one process %.3f s, tool with one worker %.3f s, tool / loop = %.3f\n",
                    loop / kDesigns, one / kDesigns, one / loop);
        // For example, on 8 cores a one-worker batch of 32 s gives 2 pictures per second and an
        // 8-worker batch of 5 s gives 12.8, so the last figure is 12.8 / (8 x 2) = 0.8.
        std::printf("pictures per second: one worker %.2f, %d workers %.2f, all / (cores x one) = %.3f\n",
                    kDesigns / one, cores, kDesigns / all, (kDesigns / all) / (cores * kDesigns / one));
    }
    // A folder that cannot be removed is not a failed benchmark, so the error is dropped instead
    // of thrown.
    std::error_code ignored;
    fs::remove_all(Work(), ignored);
    benchmark::Shutdown();
    return 0;
}
