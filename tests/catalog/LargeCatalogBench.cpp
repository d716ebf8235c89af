// A host's pour of a very large catalog through the real library (dlopen): the post step and
// the lookups must cost the same per row whether the catalog holds ten thousand or a million
// rows of each kind, and a picture of a large ceiling whose panels are the last types poured
// must take as long after a million rows as after ten thousand. Each ratio is against the
// 10 000-row run of the same program.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include "solidview.h"

namespace {

struct SExports {
    BeginPourMasterDataFn* begin;
    AddCandyCategoryFn* addCandyCategory;
    AddCandyTypeFn* addCandyType;
    AddFacilityKindFn* addFacilityKind;
    AddFacilityCategoryFn* addFacilityCategory;
    AddFacilityModelFn* addFacilityModel;
    AddFacilityTypeFn* addFacilityType;
    PostPourMasterDataFn* post;
    ClearMasterDataFn* clear;
    SaveSolidDesignPictureFn* savePicture;
    GetSolidViewLastErrorFn* lastError;
};

SExports g;
std::string g_home;

template <class F>
F* Look(void* library, const char* name)
{
    F* f = reinterpret_cast<F*>(dlsym(library, name));
    if (!f) {
        std::fprintf(stderr, "missing export %s\n", name);
        std::exit(1);
    }
    return f;
}

const int kKinds = 10;

// Every row has a key, category and size of its own (the worst case for linking), facility
// categories hang in a tree, every tenth facility type names no model and is dropped.
void Pour(int rows)
{
    g.begin(g_home.c_str(), 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (int i = 1; i <= rows; ++i) {
        g.addCandyCategory(i, "category", 0);
        g.addCandyType(i, "panel", 1, i, 100 + i % 1000, 100 + i / 1000, 0, 1, 0, nullptr, 0, 0);
        g.addFacilityKind(i, "kind");
        g.addFacilityCategory(i, i > 1 ? i / 2 : 0, "category");
        g.addFacilityModel(i, "model", 1, 0, 0, nullptr, 0, 600, 600, nullptr, 0, 1.0, nullptr, 1.0, 1.0, nullptr, 0);
        g.addFacilityType(i, "type", 1 + i % kKinds, i, i % 10 == 0 ? -100 : i);
    }
    g.post();
}

void BM_PourAndPost(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Pour(rows);
        state.PauseTiming();
        g.clear();
        state.ResumeTiming();
    }
    state.counters["rows"] = 6.0 * rows;
}

// A 24 m x 24 m panel ceiling on a 300 grid, every panel one of the last 100 types poured.
std::u16string CeilingOf(int lastKey)
{
    std::string xml = "<design _ag=\"300\" _af=\"300\" _am=\"0,0 24000,0 24000,24000 0,24000\"><_an>";
    for (int r = 0; r < 80; ++r)
        for (int c = 0; c < 80; ++c)
            xml += "<t _ar=\"" + std::to_string(lastKey - (r * 80 + c) % 100) + "\" _as=\"0\" _at=\"" +
                   std::to_string(c) + "\" _au=\"" + std::to_string(r) + "\"/>";
    xml += "</_an></design>";
    return std::u16string(xml.begin(), xml.end());
}

void BM_Picture(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    Pour(rows);
    const std::u16string design = CeilingOf(rows);
    const std::string path = g_home + "picture.bmp";
    for (auto _ : state) {
        const HRESULT result = g.savePicture(design.c_str(), 320, 240, path.c_str());
        if (result != SV_S_OK) {
            state.SkipWithError(g.lastError());
            break;
        }
    }
    g.clear();
}

BENCHMARK(BM_PourAndPost)->Arg(10000)->Iterations(10)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PourAndPost)->Arg(100000)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PourAndPost)->Arg(1000000)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picture)->Arg(10000)->Iterations(5)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picture)->Arg(1000000)->Iterations(5)->Repetitions(3)->Unit(benchmark::kMillisecond);

// Keeps the median of each run by its full name ("BM_PourAndPost/10000/iterations:10").
class CMedians : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                seconds[run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv)
{
    // Pictures without a display, on the software driver.
    setenv("SOLIDVIEW_DRIVER", "burnings", 1);
    void* library = dlopen(SV_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    g = SExports{Look<BeginPourMasterDataFn>(library, "BeginPourMasterData"),
                 Look<AddCandyCategoryFn>(library, "AddCandyCategory"),
                 Look<AddCandyTypeFn>(library, "AddCandyType"),
                 Look<AddFacilityKindFn>(library, "AddFacilityKind"),
                 Look<AddFacilityCategoryFn>(library, "AddFacilityCategory"),
                 Look<AddFacilityModelFn>(library, "AddFacilityModel"),
                 Look<AddFacilityTypeFn>(library, "AddFacilityType"),
                 Look<PostPourMasterDataFn>(library, "PostPourMasterData"),
                 Look<ClearMasterDataFn>(library, "ClearMasterData"),
                 Look<SaveSolidDesignPictureFn>(library, "SaveSolidDesignPicture"),
                 Look<GetSolidViewLastErrorFn>(library, "GetSolidViewLastError")};
    char folder[] = "/tmp/sv-catalog-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    g_home = std::string(folder) + "/";

    benchmark::Initialize(&argc, argv);
    CMedians medians;
    benchmark::RunSpecifiedBenchmarks(&medians);
    const auto median = [&](const std::string& name, int rows) {
        const std::string prefix = name + "/" + std::to_string(rows);
        for (const auto& [key, seconds] : medians.seconds)
            if (key == prefix || key.rfind(prefix + "/", 0) == 0)
                return seconds;
        return 0.0;
    };
    const auto perRow = [&](int rows) { return median("BM_PourAndPost", rows) / (6.0 * rows); };
    const auto picture = [&](int rows) { return median("BM_Picture", rows); };
    const double small = perRow(10000), middle = perRow(100000), large = perRow(1000000);
    if (small > 0 && large > 0) {
        std::printf("pour + post per row: %.0f ns at 10 000 rows, %.0f ns at 100 000, %.0f ns at 1 000 000\n",
                    small * 1e9, middle * 1e9, large * 1e9);
        std::printf("per row, 1 000 000 / 10 000 rows: %.2f (goal <= 2: flat, not growing with the catalog)\n",
                    large / small);
    }
    if (picture(10000) > 0 && picture(1000000) > 0) {
        std::printf("picture of 6400 panels: %.1f ms after 10 000 rows, %.1f ms after 1 000 000 rows\n",
                    picture(10000) * 1e3, picture(1000000) * 1e3);
        std::printf("picture, 1 000 000 / 10 000 rows: %.2f (goal <= 1.5)\n", picture(1000000) / picture(10000));
    }
    std::system(("rm -rf '" + g_home + "'").c_str());
    return 0;
}
