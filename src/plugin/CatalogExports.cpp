// The catalog exports: the pour from BeginPourMasterData to PostPourMasterData, and the clear.
#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include "CCatalog.h"
#include "CSolidWnd.h"
#include "ExportGuard.h"
#include "ModuleState.h"
#include "PluginActivity.h"
#include "ShowSolidDesign.h"

namespace {
// A null text from the host reads as the empty string.
std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

// Creates the folder (one level) unless something of that name exists; a failure is not the
// host's concern, the render jobs report it when they write.
void EnsureFolder(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        mkdir(path.c_str(), 0777);
}

// Everything the catalog exports and the dialog calls left in the module, in release order.
void ClearModuleData()
{
    ReleaseDesignResults();
    TheCatalog().CandyClear();
    TheCatalog().FacilityClear();
}
}  // namespace

extern "C" {

int BeginPourMasterData(const char* homeDir, int hostMode, FreeModelDataProc freeModelData,
                        GetModelDataProc getModelData, int reserved, AddHostProc addHost,
                        MoveHostProc moveHost, DeleteHostProc deleteHost, RotateHostProc rotateHost,
                        PlaceTilesProc placeTiles, GetCandyImageProc getCandyImage)
{
    const HRESULT hr = RunExport("BeginPourMasterData", EExportRule::BeginPour, [&] {
        // A second pour without a clear starts from an empty catalog, so that nothing leaks
        // and every key is found once.
        if (CatalogStage() != ECatalogStage::None)
            ClearModuleData();
        // Set first: a pour that fails half-way is still one that ClearMasterData ends.
        CatalogStage() = ECatalogStage::Pouring;
        SModuleState& module = TheModule();
        module.homeDir = Text(homeDir);
        module.hostMode = hostMode;
        module.reserved = reserved;
        module.callbacks = SHostCallbacks{freeModelData, getModelData, addHost, moveHost,
                                          deleteHost,    rotateHost,   placeTiles, getCandyImage};
        TheCatalog().CandyBegin();
        TheCatalog().FacilityBegin();
    });
    return hr == SV_S_OK ? 0 : hr;
}

void AddCandyCategory(int key, const char* name, int tag)
{
    RunExport("AddCandyCategory", EExportRule::PourRow, [&] {
        TheCatalog().AdmitRow(ECatalogList::CandyCategories, name);
        TheCatalog().candyCategories.push_back(std::make_unique<CCandyCategory>(key, Text(name), tag));
    });
}

void AddCandyType(int key, const char* name, int kind, int categoryKey, int width, int height, int rotation,
                  int listed, int stripSizeFromWidth, const void* imageData, int imageSize, int freePlacement)
{
    RunExport("AddCandyType", EExportRule::PourRow, [&] {
        TheCatalog().AdmitRow(ECatalogList::CandyTypes, name);
        TheCatalog().candyTypes.push_back(std::make_unique<CCandyType>(
            key, Text(name), kind, categoryKey, width, height, rotation, listed != 0, stripSizeFromWidth != 0,
            imageData, imageSize, freePlacement != 0));
    });
}

void AddFacilityKind(int key, const char* name)
{
    RunExport("AddFacilityKind", EExportRule::PourRow, [&] {
        TheCatalog().AdmitRow(ECatalogList::FacilityKinds, name);
        TheCatalog().facilityKinds.push_back(std::make_unique<CFacilityKind>(key, Text(name)));
    });
}

void AddFacilityCategory(int key, int parentKey, const char* name)
{
    RunExport("AddFacilityCategory", EExportRule::PourRow, [&] {
        TheCatalog().AdmitRow(ECatalogList::FacilityCategories, name);
        TheCatalog().facilityCategories.push_back(std::make_unique<CFacilityCategory>(key, parentKey, Text(name)));
    });
}

void AddFacilityModel(int key, const char* name, int modelCode, int thumbWidth, int thumbHeight,
                      const void* pictureData, int pictureSize, int width, int height, const void* textureData,
                      int textureSize, double scale, const float* meshRotation, double xScale, double yScale,
                      const float* fixedSize, int flipAxes)
{
    RunExport("AddFacilityModel", EExportRule::PourRow, [&] {
        TheCatalog().AdmitRow(ECatalogList::FacilityModels, name);
        TheCatalog().facilityModels.push_back(std::make_unique<CFacilityModel>(
            key, Text(name), modelCode, thumbWidth, thumbHeight, pictureData, pictureSize, width, height,
            textureData, textureSize, scale, meshRotation, xScale, yScale, fixedSize, flipAxes != 0));
    });
}

void AddFacilityType(int key, const char* name, int kindKey, int categoryKey, int modelKey)
{
    RunExport("AddFacilityType", EExportRule::PourRow, [&] {
        TheCatalog().AdmitRow(ECatalogList::FacilityTypes, name);
        TheCatalog().facilityTypes.push_back(
            std::make_unique<CFacilityType>(key, Text(name), kindKey, categoryKey, modelKey));
    });
}

void PostPourMasterData(void)
{
    RunExport("PostPourMasterData", EExportRule::PostPour, [&] {
        TheCatalog().CandyPost();
        TheCatalog().FacilityPost();
        SModuleState& module = TheModule();
        // The offline renderer started by the render job finds its files through PIXIEHOME.
        setenv("PIXIEHOME", module.homeDir.c_str(), 1);
        module.renderDir = module.homeDir + "Render/";
        EnsureFolder(module.renderDir);
        module.render2Dir = module.homeDir + "Render2/";
        EnsureFolder(module.render2Dir);
        CatalogStage() = ECatalogStage::Posted;
    });
}

void ClearMasterData(void)
{
    const HRESULT hr = RunExport("ClearMasterData", EExportRule::Clear, [&] {
        ClearModuleData();
        ShutdownViewRuntime();
        TheModule().callbacks.removeTiles = nullptr;
        CatalogStage() = ECatalogStage::None;
    });
    // After a clear the plug-in belongs to no thread: the next pour may begin on any.
    if (hr == SV_S_OK)
        ReleasePourThread();
}

void SetRemoveTilesCallback(RemoveTilesProc removeTiles)
{
    RunExport("SetRemoveTilesCallback", EExportRule::PourSetting,
              [&] { TheModule().callbacks.removeTiles = removeTiles; });
}

const char* GetSolidViewLastError(void) { return LastErrorText().c_str(); }

}  // extern "C"
