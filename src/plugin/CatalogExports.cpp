// The catalog exports: the pour from BeginPourMasterData to PostPourMasterData, and the clear.
#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include "CCatalog.h"
#include "CSolidWnd.h"
#include "ExportGuard.h"
#include "ModuleState.h"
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

bool g_poured = false;  // a pour begun and not yet cleared
}  // namespace

extern "C" {

int BeginPourMasterData(const char* homeDir, int hostMode, FreeModelDataProc freeModelData,
                        GetModelDataProc getModelData, int reserved, AddHostProc addHost,
                        MoveHostProc moveHost, DeleteHostProc deleteHost, RotateHostProc rotateHost,
                        PlaceTilesProc placeTiles, GetCandyImageProc getCandyImage)
{
    GuardExport("BeginPourMasterData", [&] {
        // A second pour without a clear starts from an empty catalog, so that nothing leaks
        // and every key is found once.
        if (g_poured)
            ClearModuleData();
        SModuleState& module = TheModule();
        module.homeDir = Text(homeDir);
        module.hostMode = hostMode;
        module.reserved = reserved;
        module.callbacks = SHostCallbacks{freeModelData, getModelData, addHost, moveHost,
                                          deleteHost,    rotateHost,   placeTiles, getCandyImage};
        g_poured = true;
        TheCatalog().CandyBegin();
        TheCatalog().FacilityBegin();
    });
    return 0;
}

void AddCandyCategory(int key, const char* name, int tag)
{
    GuardExport("AddCandyCategory", [&] {
        TheCatalog().candyCategories.push_back(std::make_unique<CCandyCategory>(key, Text(name), tag));
    });
}

void AddCandyType(int key, const char* name, int kind, int categoryKey, int width, int height, int rotation,
                  int listed, int stripSizeFromWidth, const void* imageData, int imageSize, int freePlacement)
{
    GuardExport("AddCandyType", [&] {
        TheCatalog().candyTypes.push_back(std::make_unique<CCandyType>(
            key, Text(name), kind, categoryKey, width, height, rotation, listed != 0, stripSizeFromWidth != 0,
            imageData, imageSize, freePlacement != 0));
    });
}

void AddFacilityKind(int key, const char* name)
{
    GuardExport("AddFacilityKind",
                [&] { TheCatalog().facilityKinds.push_back(std::make_unique<CFacilityKind>(key, Text(name))); });
}

void AddFacilityCategory(int key, int parentKey, const char* name)
{
    GuardExport("AddFacilityCategory", [&] {
        TheCatalog().facilityCategories.push_back(std::make_unique<CFacilityCategory>(key, parentKey, Text(name)));
    });
}

void AddFacilityModel(int key, const char* name, int modelCode, int thumbWidth, int thumbHeight,
                      const void* pictureData, int pictureSize, int width, int height, const void* textureData,
                      int textureSize, double scale, const float* meshRotation, double xScale, double yScale,
                      const float* fixedSize, int flipAxes)
{
    GuardExport("AddFacilityModel", [&] {
        TheCatalog().facilityModels.push_back(std::make_unique<CFacilityModel>(
            key, Text(name), modelCode, thumbWidth, thumbHeight, pictureData, pictureSize, width, height,
            textureData, textureSize, scale, meshRotation, xScale, yScale, fixedSize, flipAxes != 0));
    });
}

void AddFacilityType(int key, const char* name, int kindKey, int categoryKey, int modelKey)
{
    GuardExport("AddFacilityType", [&] {
        TheCatalog().facilityTypes.push_back(
            std::make_unique<CFacilityType>(key, Text(name), kindKey, categoryKey, modelKey));
    });
}

void PostPourMasterData(void)
{
    GuardExport("PostPourMasterData", [&] {
        TheCatalog().CandyPost();
        TheCatalog().FacilityPost();
        SModuleState& module = TheModule();
        // The offline renderer started by the render job finds its files through PIXIEHOME.
        setenv("PIXIEHOME", module.homeDir.c_str(), 1);
        module.renderDir = module.homeDir + "Render/";
        EnsureFolder(module.renderDir);
        module.render2Dir = module.homeDir + "Render2/";
        EnsureFolder(module.render2Dir);
    });
}

void ClearMasterData(void)
{
    GuardExport("ClearMasterData", [&] {
        ClearModuleData();
        ShutdownViewRuntime();
        TheModule().callbacks.removeTiles = nullptr;
        g_poured = false;
    });
}

void SetRemoveTilesCallback(RemoveTilesProc removeTiles)
{
    GuardExport("SetRemoveTilesCallback", [&] { TheModule().callbacks.removeTiles = removeTiles; });
}

const char* GetSolidViewLastError(void) { return LastErrorText().c_str(); }

}  // extern "C"
