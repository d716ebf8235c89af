// A ceiling of many sibling grid mappings (coffers of one 600 mm cell each), read and turned into
// ceiling nodes on the engine's null driver, at 250 and at 1000 mappings. Prints the time per
// grid mapping at 1000 as a ratio to the time per grid mapping at 250, measured in the same run:
// 1 means the cost grows with the count, more means faster than the count.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <vector>
#include <memory>
#include <string>
#include <irrlicht.h>
#include "CCatalog.h"
#include "CRoof.h"
#include "CSolidDesign.h"
#include "CeilingNodes.h"
#include "DesignReader.h"
#include "SiblingMappings.h"

using namespace irr;

namespace {

// Keeps the median of every run by name and argument.
class CMedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;  // seconds
};

IrrlichtDevice* Device() {
    static IrrlichtDevice* device = [] {
        SIrrlichtCreationParameters p;
        p.DriverType = video::EDT_NULL;
        p.LoggingLevel = ELL_NONE;
        return createDeviceEx(p);
    }();
    return device;
}

void BM_ReadSiblingMappings(benchmark::State& state) {
    const std::string xml = SiblingMappings(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<CSolidDesign> design = ReadDesignUtf8(xml);
        benchmark::DoNotOptimize(design.get());
    }
}

void BM_BuildSiblingMappingNodes(benchmark::State& state) {
    const std::string xml = SiblingMappings(static_cast<int>(state.range(0)));
    std::unique_ptr<CSolidDesign> design = ReadDesignUtf8(xml);
    scene::ISceneManager* smgr = Device()->getSceneManager();
    for (auto _ : state) {
        scene::ISceneNode* carrier = smgr->addEmptySceneNode();
        BuildCeilingNodes(*design->roof->rootDesign, carrier, smgr);
        ReleaseCeilingNodes(*design->roof->rootDesign);
        carrier->remove();
    }
}

#define SV_REPEAT Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)
BENCHMARK(BM_ReadSiblingMappings)->Arg(250)->Arg(1000)->SV_REPEAT;
BENCHMARK(BM_BuildSiblingMappingNodes)->Arg(250)->Arg(1000)->SV_REPEAT;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The built-in rows the default room's walls take.
    TheCatalog().CandyBegin();
    TheCatalog().FacilityBegin();
    TheCatalog().CandyPost();
    TheCatalog().FacilityPost();
    CMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"BM_ReadSiblingMappings", "BM_BuildSiblingMappingNodes"}) {
        const double small = reporter.medians[std::string(name) + "/250"];
        const double large = reporter.medians[std::string(name) + "/1000"];
        if (small > 0 && large > 0)
            std::printf("%s: %.1f ms at 250, %.1f ms at 1000; per mapping at 1000 / per mapping at 250: %.2f\n", name,
                        small * 1e3, large * 1e3, (large / 1000) / (small / 250));
    }
    if (Device()) Device()->drop();
    TheCatalog().CandyClear();
    TheCatalog().FacilityClear();
    benchmark::Shutdown();
    return 0;
}
