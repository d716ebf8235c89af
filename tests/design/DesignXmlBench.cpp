// Read plus write of a large design against pugixml's bare parse plus print of the same text,
// measured in the same run.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <pugixml.hpp>
#include "CCatalog.h"
#include "CodePage.h"
#include "DesignReader.h"
#include "DesignWriter.h"

namespace {

// A 30 m x 24 m hall on a 300 grid: 8000 panels, 2000 lamps, 400 facilities (100 on walls),
// 400 lights (200 of them lamp lights), 4 walls with 3 bands and 50 openings each.
const std::string& LargeDesign()
{
    // The lambda runs once, on the first call, and later calls return the same string. The
    // benchmarks ask for it before their timed loops, so building the text is not measured.
    static const std::string text = [] {
        const int cols = 100, rows = 80;
        // Each special entry is an index and a size: columns 10 and 50 and row 20 measure 100
        // instead of 300, so the grid lines are not evenly spaced.
        std::string s = "<design _a1=\"hall\" _ag=\"300\" _af=\"300\" _am=\"0,0 30000,0 30000,24000 0,24000\" "
                        "specialGridCols=\"10,100 50,100\" specialGridRows=\"20,100\"><_an>";
        // Numbers the h elements from 1 to 1600 in _df. The lights further down refer to these
        // keys, so lowering the cell counts can leave a light pointing at a key that is not there.
        int hostKey = 0;
        std::string hosts;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // Every fifth of the 8000 cells becomes an h. As 100 is a multiple of 5, these
                // fall in columns 0, 5, ... 95 of each row: 20 x 80 = 1600 h elements, which
                // leaves 6400 t elements.
                if ((r * cols + c) % 5 == 0) {
                    hosts += "<h _b3=\"301\" _as=\"0\" _at=\"" + std::to_string(c) + "\" _au=\"" + std::to_string(r) +
                             "\" _df=\"" + std::to_string(++hostKey) + "\"/>";
                } else {
                    s += "<t _ar=\"101\" _as=\"0\" _at=\"" + std::to_string(c) + "\" _au=\"" + std::to_string(r) +
                         "\"/>";
                }
            }
        s += "</_an><_ao>" + hosts + "</_ao><_dg _am=\"0,0 30000,0 30000,24000 0,24000\">";
        s += "<_dk _dm=\"2\" _dl=\"2\" pictureExtent=\"800,600\"><_dn _do=\"0,0,0,1\" _cn=\"0,0,-9000\" _dp=\"true\"/>"
             "<_dq _dr=\"30\" _ds=\"-10\" _cn=\"2400,1350,900\"/><displayPrefs fov=\"72\" _d6=\"8421504\"/></_dk>";
        s += "<_ct _ck=\"2303\" _cl=\"800,800\"/><_dh>";
        for (int w = 0; w < 4; ++w) {
            // The three bands stack without a gap, each _ci being the previous _ci plus its _cj: 0
            // + 1500 = 1500, 1500 + 100 = 1600, and the last one ends at 1600 + 800 = 2400.
            s += "<_cp _cq=\"" + std::to_string(w) + "\"><_cr>"
                 "<wallPart visible=\"true\" _ci=\"0\" _cj=\"1500\" _ck=\"2301\" _cl=\"0,0\"/>"
                 "<wallPart visible=\"true\" _ci=\"1500\" _cj=\"100\" _ck=\"2301\" _cl=\"300,100\"/>"
                 "<wallPart visible=\"true\" _ci=\"1600\" _cj=\"800\" _ck=\"2301\" _cl=\"0,0\"/></_cr><_cs>";
            for (int i = 0; i < 50; ++i)
                s += "<_cm _ck=\"2201\" _cn=\"" + std::to_string(200 + i * 450) + ",300\" _co=\"\"/>";
            s += "</_cs></_cp>";
        }
        s += "</_dh><_di>";
        for (int i = 0; i < 400; ++i) {
            // A 20 x 20 layout: x runs from 500 to 27100 and z from 500 to 21400, which stays
            // inside the 30000 x 24000 room.
            const std::string pos = std::to_string(500 + (i % 20) * 1400) + ",0," + std::to_string(500 + (i / 20) * 1100);
            if (i % 4 == 0)
                s += "<f _ck=\"2009\" _cv=\"900,700,350\" _cn=\"" + std::to_string(300 + i * 50) +
                     ",1500,0\" _as=\"0\" customZoom=\"-1\" _cw=\"" + std::to_string(i % 4) + "\" _cx=\"0\" emissive=\"10\"/>";
            else
                s += "<f _ck=\"2001\" _cv=\"1200,750,800\" _cn=\"" + pos + "\" _as=\"90\" customZoom=\"-1\" emissive=\"0\"/>";
        }
        s += "</_di><_dj>";
        for (int i = 0; i < 400; ++i) {
            // Lights with an even i name a host: i = 0 gives key 1 and i = 398 gives 1593, within
            // the 1600 keys handed out above. The odd ones leave _d3 out altogether.
            const std::string host = i % 2 == 0 ? " _d3=\"" + std::to_string(1 + i * 4) + "\"" : "";
            s += "<l _d1=\"\" _d2=\"true\"" + host + " _d4=\"0\" _cn=\"" + std::to_string(i * 70) +
                 ",2300,1000\" _d5=\"1,0.95,0.85,1\" _d8=\"100000\" _d9=\"0,0.002,0\" _da=\"0\" _db=\"45\"/>";
        }
        s += "</_dj></_dg></design>";
        return s;
    }();
    return text;
}

// Pours a minimal catalog between the Begin and Post calls, with a row for each type number that
// LargeDesign uses in _ar, _b3 and _ck. A new number there needs a row here.
void SetUpCatalog()
{
    CCatalog& c = TheCatalog();
    c.CandyBegin();
    c.FacilityBegin();
    c.candyCategories.push_back(std::make_unique<CCandyCategory>(10, "c", 0));
    c.candyTypes.push_back(std::make_unique<CCandyType>(101, "p", 1, 10, 300, 300, 0, true, false, nullptr, 0, false));
    c.candyTypes.push_back(std::make_unique<CCandyType>(301, "l", 3, 10, 300, 300, 0, true, false, nullptr, 0, false));
    c.facilityCategories.push_back(std::make_unique<CFacilityCategory>(100, 0, "f"));
    // Each type gets a model of its own, numbered 1000 lower. The opening and the tiles carry a
    // width and height, while the FC_MODEL rows pass 0.
    const struct {
        int type, kind, model, code, w, h;
    } rows[] = {{2001, 3, 1001, FC_MODEL, 0, 0},         {2009, 5, 1009, FC_MODEL, 0, 0},
                {2201, 4, 1201, FC_OPENING, 900, 2100},  {2301, 7, 1301, FC_WALL_TILE, 300, 600},
                {2303, 9, 1303, FC_FLOOR_TILE, 800, 800}};
    for (const auto& r : rows) {
        c.facilityModels.push_back(std::make_unique<CFacilityModel>(r.model, "m", r.code, 0, 0, nullptr, 0, r.w, r.h,
                                                                    nullptr, 0, 1.0, nullptr, 1.0, 1.0, nullptr, false));
        c.facilityTypes.push_back(std::make_unique<CFacilityType>(r.type, "f", r.kind, 100, r.model));
    }
    c.CandyPost();
    c.FacilityPost();
}

// Collects what pugixml prints. The output can arrive in several chunks, so each call appends;
// size counts bytes, which is why UTF-16 output fits in a std::string as well.
class CStringWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

void BM_PugiParsePrint(benchmark::State& state)
{
    const std::string& text = LargeDesign();
    for (auto _ : state) {
        pugi::xml_document doc;
        // load_buffer parses a copy, so the shared text stays intact for the next round.
        doc.load_buffer(text.data(), text.size());
        CStringWriter out;
        doc.document_element().print(out, "", pugi::format_raw);
        benchmark::DoNotOptimize(out.text.data());
    }
}

void BM_ReadWriteDesign(benchmark::State& state)
{
    const std::string& text = LargeDesign();
    for (auto _ : state) {
        std::unique_ptr<CSolidDesign> design = ReadDesignUtf8(text);
        const std::string room = WriteDesignUtf8(*design);
        benchmark::DoNotOptimize(room.data());
    }
}

// The same on the UTF-16 text of the boundary, for pugixml and for the design.
void BM_PugiParsePrintUtf16(benchmark::State& state)
{
    const std::u16string text = Utf16FromUtf8(LargeDesign());
    for (auto _ : state) {
        pugi::xml_document doc;
        // The size is in bytes, twice the number of code units. encoding_utf16 means the machine's
        // own byte order, which is how char16_t is stored.
        doc.load_buffer(text.data(), text.size() * sizeof(char16_t), pugi::parse_default, pugi::encoding_utf16);
        CStringWriter out;
        doc.document_element().print(out, "", pugi::format_raw, pugi::encoding_utf16);
        benchmark::DoNotOptimize(out.text.data());
    }
}

void BM_ReadWriteDesignUtf16(benchmark::State& state)
{
    const std::u16string text = Utf16FromUtf8(LargeDesign());
    for (auto _ : state) {
        std::unique_ptr<CSolidDesign> design = ReadDesign(text);
        const std::u16string room = WriteDesign(*design);
        benchmark::DoNotOptimize(room.data());
    }
}

// The median depends on the repetitions: a single run yields no aggregates, and main would then
// have nothing to compare. The function names double as keys of the medians map.
BENCHMARK(BM_PugiParsePrint)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadWriteDesign)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PugiParsePrintUtf16)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadWriteDesignUtf16)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Keeps the medians while printing as usual.
class CMedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // function_name is the bare name without the repetition suffix, so main can look it up.
        // The adjusted time is in the run's own unit, and dividing by the multiplier turns it into
        // seconds: 12 ms / 1000 = 0.012.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;  // seconds
};

}  // namespace

int main(int argc, char** argv)
{
    SetUpCatalog();
    benchmark::Initialize(&argc, argv);
    CMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // operator[] yields 0 for a benchmark that did not run, for instance when a command-line
    // filter left it out, hence the tests for > 0 before the divisions.
    const double bare = reporter.medians["BM_PugiParsePrint"];
    const double ours = reporter.medians["BM_ReadWriteDesign"];
    const double bare16 = reporter.medians["BM_PugiParsePrintUtf16"];
    const double boundary = reporter.medians["BM_ReadWriteDesignUtf16"];
    if (bare > 0 && ours > 0) {
        auto design = ReadDesignUtf8(LargeDesign());
        std::printf("design text %zu bytes: %zu panels, %zu lamps, %zu facilities, %zu lights\n", LargeDesign().size(),
                    design->TopDesign()->tiles.size(), design->TopDesign()->hosts.size(), design->facilities.size(),
                    design->lights.size());
        std::printf("pugixml parse + print median: %.2f ms\n", bare * 1e3);
        std::printf("design read + write median: %.2f ms\n", ours * 1e3);
        std::printf("read + write / parse + print: %.2f (goal <= 3)\n", ours / bare);
        if (boundary > 0 && bare16 > 0)
            std::printf("UTF-16 text: pugixml %.2f ms, design %.2f ms, ratio %.2f (goal <= 3)\n", bare16 * 1e3,
                        boundary * 1e3, boundary / bare16);
    }
    ReleaseDesignResults();
    benchmark::Shutdown();
    return 0;
}
