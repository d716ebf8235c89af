// The sample render program's own work on a large design (reading the job, the models and the
// ceiling mesh, writing the POV-Ray scene; POV-Ray itself is left out) against the plug-in's
// writing of the same job (room XML, ceiling TIFF, ceiling mesh), measured in the same run.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include "BenchReporter.h"
#include "CCatalog.h"
#include "CSolidDesign.h"
#include "CeilingMeshFile.h"
#include "CeilingObj.h"
#include "DesignReader.h"
#include "DesignWriter.h"
#include "FacilityShapes.h"
#include "ModelMeshes.h"
#include "PovScene.h"
#include "RenderJob.h"
#include "RoomJob.h"
#include "SampleCatalog.h"

namespace {

// A 30 m x 24 m hall on a 300 grid with a raised region: 8000 panels, 2000 lamps, 400 facilities
// (100 on walls), 400 lights (200 of them lamp lights), 4 walls with 3 bands and 50 doors each.
std::string LargeDesign()
{
    // 100 columns and 80 rows of 300 units give exactly the 30000 by 24000 outline, 8000 cells in
    // all.
    const int cols = 100, rows = 80;
    std::string s = "<design _a1=\"hall\" _ag=\"300\" _af=\"300\" _am=\"0,0 30000,0 30000,24000 0,24000\"><_an>";
    int hostKey = 0;
    // Lamps are collected apart from the panels because they go into their own element after the
    // panels' closing tag.
    std::string hosts;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const std::string cell = "_as=\"0\" _at=\"" + std::to_string(c) + "\" _au=\"" + std::to_string(r) + "\"";
            // Cells are numbered row by row, and every fifth one gets a lamp instead of a panel.
            // That makes 1600 lamps with the keys 1 to 1600, which the lights below refer to, and
            // 6400 panels.
            if ((r * cols + c) % 5 == 0)
                hosts += "<h _b3=\"301\" " + cell + " _df=\"" + std::to_string(++hostKey) + "\"/>";
            else
                s += "<t _ar=\"101\" " + cell + "/>";
        }
    // The child's outline is a 12000 square from 9000,6000 to 21000,18000, wholly inside the hall,
    // and its grid offset is the same first corner.
    s += "</_an><_ao>" + hosts + "</_ao><children><_ax _ag=\"300\" _af=\"300\" "
         "_am=\"9000,6000 21000,6000 21000,18000 9000,18000\" realGridOffset=\"9000,6000\" hoist=\"200\" "
         "indent=\"0\" bendHeight=\"200\" _as=\"0\"/></children><_dg _am=\"0,0 30000,0 30000,24000 0,24000\">";
    s += "<_dk _dm=\"2\" _dl=\"2\" pictureExtent=\"800,600\"><_dn _do=\"0,0,0,1\" _cn=\"0,0,-9000\" _dp=\"true\"/>"
         "<_dq _dr=\"30\" _ds=\"-10\" _cn=\"2400,1350,900\"/><displayPrefs fov=\"72\" _d6=\"8421504\"/></_dk>";
    s += "<_ct _ck=\"2303\" _cl=\"800,800\"/><_dh>";
    for (int w = 0; w < 4; ++w) {
        // The three bands stack without a gap: 0 + 1500 = 1500, 1500 + 100 = 1600, and 1600 + 800
        // ends at 2400.
        s += "<_cp _cq=\"" + std::to_string(w) + "\"><_cr>"
             "<wallPart visible=\"true\" _ci=\"0\" _cj=\"1500\" _ck=\"2301\" _cl=\"0,0\"/>"
             "<wallPart visible=\"true\" _ci=\"1500\" _cj=\"100\" _ck=\"2301\" _cl=\"300,100\"/>"
             "<wallPart visible=\"true\" _ci=\"1600\" _cj=\"800\" _ck=\"2301\" _cl=\"0,0\"/></_cr><_cs>";
        // Door positions run from 200 to 200 + 49 * 450 = 22250, which with a door width of 900
        // stays within the shorter walls of 24000.
        for (int i = 0; i < 50; ++i)
            s += "<_cm _ck=\"2201\" _cn=\"" + std::to_string(200 + i * 450) + ",300\" _co=\"\"/>";
        s += "</_cs></_cp>";
    }
    s += "</_dh><_di>";
    for (int i = 0; i < 400; ++i) {
        // Places the items in rows of 20. The last one, i = 399, gets 500 + 19 * 1400 = 27100 and
        // 500 + 19 * 1100 = 21400, still inside the hall.
        const std::string pos = std::to_string(500 + (i % 20) * 1400) + ",0," + std::to_string(500 + (i / 20) * 1100);
        // Every fourth item takes this form, 100 of the 400, with positions from 300 to 300 + 396
        // * 50 = 20100.
        if (i % 4 == 0)
            s += "<f _ck=\"2009\" _cv=\"900,700,350\" _cn=\"" + std::to_string(300 + i * 50) +
                 ",1500,0\" _as=\"0\" customZoom=\"-1\" _cw=\"" + std::to_string(i % 4) + "\" _cx=\"0\" emissive=\"10\"/>";
        else
            s += "<f _ck=\"2001\" _cv=\"1200,750,800\" _cn=\"" + pos + "\" _as=\"90\" customZoom=\"-1\" emissive=\"0\"/>";
    }
    s += "</_di><_dj>";
    for (int i = 0; i < 400; ++i) {
        // Every second light names a lamp. The keys run 1, 9, 17 and so on up to 1 + 398 * 4 =
        // 1593, so each one is among the 1600 lamps written above.
        const std::string host = i % 2 == 0 ? " _d3=\"" + std::to_string(1 + i * 4) + "\"" : "";
        s += "<l _d1=\"\" _d2=\"true\"" + host + " _d4=\"0\" _cn=\"" + std::to_string(i * 70) +
             ",2300,1000\" _d5=\"1,0.95,0.85,1\" _d8=\"100000\" _d9=\"0,0.002,0\" _da=\"0\" _db=\"45\"/>";
    }
    return s + "</_dj></_dg></design>";
}

// The plug-in's catalog rows the design names (no pictures or meshes: the job needs none).
void SetUpCatalog()
{
    CCatalog& c = TheCatalog();
    // Rows are added between the Begin calls and the Post calls that close the setup.
    c.CandyBegin();
    c.FacilityBegin();
    c.candyCategories.push_back(std::make_unique<CCandyCategory>(10, "c", 0));
    // The types 101 and 301 are the ones LargeDesign gives its panels and lamps, and 300 by 300 is
    // the size of one grid cell.
    c.candyTypes.push_back(std::make_unique<CCandyType>(101, "p", 1, 10, 300, 300, 0, true, false, nullptr, 0, false));
    c.candyTypes.push_back(std::make_unique<CCandyType>(301, "l", 3, 10, 300, 300, 0, true, false, nullptr, 0, false));
    c.facilityCategories.push_back(std::make_unique<CFacilityCategory>(100, 0, "f"));
    // The type numbers are those that LargeDesign uses in _ck. A number added there needs a row
    // here as well.
    const struct {
        int type, kind, model, code, w, h;
    } rows[] = {{2001, 3, 1001, FC_MODEL, 0, 0},         {2009, 5, 1009, FC_MODEL, 0, 0},
                {2201, 4, 1201, FC_OPENING, 900, 2100},  {2301, 7, 1301, FC_WALL_TILE, 300, 600},
                {2303, 9, 1303, FC_FLOOR_TILE, 800, 800}};
    for (const auto& r : rows) {
        // The model number ties each type to the model pushed just before it.
        c.facilityModels.push_back(std::make_unique<CFacilityModel>(r.model, "m", r.code, 0, 0, nullptr, 0, r.w, r.h,
                                                                    nullptr, 0, 1.0, nullptr, 1.0, 1.0, nullptr, false));
        c.facilityTypes.push_back(std::make_unique<CFacilityType>(r.type, "f", r.kind, 100, r.model));
    }
    c.CandyPost();
    c.FacilityPost();
}

std::string g_home;    // the home folder ("<tmp>/", with its render program)
std::string g_folder;  // the job's folder ("<tmp>/Render/")
// Must stay the text of the number that BM_PluginWritesJob passes as the seconds, because the
// scene benchmark finds the job's files by this name.
const char* const kJob = "100";

void BM_PluginWritesJob(benchmark::State& state)
{
    // Read before the loop, so parsing is not timed. The design is also kept between passes: the
    // first job paints the ceiling image, and later ones take the image that exists.
    std::unique_ptr<CSolidDesign> design = ReadDesignUtf8(LargeDesign());
    for (auto _ : state) {
        // Starting the small render program is part of the measured time too, since the call does
        // both.
        const SRenderJob job = WriteRenderJob(*design, g_home, g_folder, 100);
        if (!job.Started())
            state.SkipWithError(job.failure.c_str());
        // Keeps the compiler from treating the result as unused.
        benchmark::DoNotOptimize(job.name.data());
    }
}

// The ceiling mesh file alone, the part of the job that the ceiling's size drives.
void BM_CeilingMeshFile(benchmark::State& state)
{
    std::unique_ptr<CSolidDesign> design = ReadDesignUtf8(LargeDesign());
    for (auto _ : state) {
        const SCeilingMeshFile file = MakeCeilingMeshFile(*design, kJob);
        benchmark::DoNotOptimize(file.obj.data());
    }
}

// What RenderHost does before it starts POV-Ray.
void BM_RenderProgramWritesScene(benchmark::State& state)
{
    // The XML and mesh under this name come from BM_PluginWritesJob, so that benchmark has to run
    // first in the same process. If it is filtered out, reading the job fails and this one is
    // skipped with an error.
    const std::string base = g_folder + kJob;
    // Loaded once outside the loop, so the catalog's reading does not count towards the scene
    // time.
    const CSampleCatalog catalog(SV_SAMPLES_DIR "/catalog");
    for (auto _ : state) {
        SRoomJob room;
        std::string error;
        if (!ReadRoomJob(base + ".xml", room, error))
            state.SkipWithError(error.c_str());
        SSceneOptions options;
        // The name has no folder because the scene file is written next to the image.
        options.ceilingImage = std::string(kJob) + "_roof.tif";
        // Needs the room read above for its wall lines, and fills the ceiling mesh that
        // WritePovScene takes from the options.
        if (!CeilingObjScene(base + "_ceiling.obj", "SvMatte", options.ceilingMesh, room.wallLines, error))
            state.SkipWithError(error.c_str());
        // Built inside the loop, so its cost counts in each pass.
        CModelMeshes meshes(g_folder, std::string(kJob) + "-");
        const SFacilityShapes facilities = PlaceFacilities(room, catalog, meshes);
        // For an unknown key the path is empty and w and h are left untouched, so a caller has to
        // look at the path first.
        const PictureLookup pictures = [&](int key, int& w, int& h) -> std::string {
            const SCatalogPicture* p = catalog.Picture(key);
            if (!p)
                return {};
            w = p->width;
            h = p->height;
            return p->path;
        };
        const std::string scene = WritePovScene(room, options, pictures, facilities);
        // The temporary stream closes at the end of the statement, so the writing of the file is
        // timed as well.
        std::ofstream(base + ".pov", std::ios::binary | std::ios::trunc) << scene;
        benchmark::DoNotOptimize(scene.data());
    }
}

// Benchmarks run in the order of registration, so the job's files exist before the scene benchmark
// reads them. Five repetitions give the medians that main compares.
BENCHMARK(BM_PluginWritesJob)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CeilingMeshFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderProgramWritesScene)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    // Comes before the benchmarks because the design they read names these catalog rows.
    SetUpCatalog();
    // A writable array, since mkdtemp replaces the six X characters in place.
    char folder[] = "/tmp/sv-render-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    g_home = std::string(folder) + "/";
    g_folder = g_home + "Render/";
    mkdir(g_folder.c_str(), 0777);
    // The job starts only with a render program in the home folder: one that ends at once.
    const std::string program = std::string(folder) + "/RenderHost";
    // The temporary stream is closed here, before the script is started; Linux refuses to execute
    // a file that is still open for writing.
    std::ofstream(program) << "#!/bin/sh\nexit 0\n";
    chmod(program.c_str(), 0755);
    benchmark::Initialize(&argc, argv);
    CMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double job = reporter.medians["BM_PluginWritesJob"];
    const double scene = reporter.medians["BM_RenderProgramWritesScene"];
    // Both medians are needed for the ratio. With a filter that leaves one benchmark out, the
    // summary is not printed.
    if (job > 0 && scene > 0) {
        // Opened at the end, so tellg gives the file's size in bytes.
        std::ifstream pov(g_folder + kJob + ".pov", std::ios::ate);
        std::ifstream obj(g_folder + kJob + "_ceiling.obj", std::ios::ate);
        std::printf("ceiling mesh %.1f MB, scene %.1f MB\n", double(obj.tellg()) / 1e6, double(pov.tellg()) / 1e6);
        // The medians are in seconds, so the factor 1e3 turns them into milliseconds.
        std::printf("plug-in job writing median: %.1f ms (of it the ceiling mesh text %.1f ms)\n", job * 1e3,
                    reporter.medians["BM_CeilingMeshFile"] * 1e3);
        std::printf("render program scene writing median: %.1f ms\n", scene * 1e3);
        // Above 1 the scene takes longer than the plug-in's job; 50 ms against 100 ms would print
        // 0.50.
        std::printf("scene writing / job writing: %.2f\n", scene / job);
    }
    // Comes after the file sizes have been read, as it removes the whole temporary folder.
    std::system(("rm -rf " + std::string(folder)).c_str());
    ReleaseDesignResults();
    benchmark::Shutdown();
    return 0;
}
