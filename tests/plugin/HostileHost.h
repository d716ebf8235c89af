#pragma once
// A hostile host's callbacks: from inside whichever callback it is told to, it calls every
// export of the plug-in (and two from a second thread) and records the answers, then does the
// callback's ordinary work (a real mesh from the sample catalog, no candy picture).
#include <string>
#include <vector>
#include "solidview.h"

struct SExports {
    BeginPourMasterDataFn* begin = nullptr;
    AddCandyCategoryFn* addCandyCategory = nullptr;
    AddCandyTypeFn* addCandyType = nullptr;
    AddFacilityKindFn* addFacilityKind = nullptr;
    AddFacilityCategoryFn* addFacilityCategory = nullptr;
    AddFacilityModelFn* addFacilityModel = nullptr;
    AddFacilityTypeFn* addFacilityType = nullptr;
    PostPourMasterDataFn* post = nullptr;
    ShowSolidDesignDialogFn* show = nullptr;
    SaveSolidDesignPictureFn* picture = nullptr;
    ClearMasterDataFn* clear = nullptr;
    GetSolidViewLastErrorFn* lastError = nullptr;
    VariantInitFn* variantInit = nullptr;
    VariantClearFn* variantClear = nullptr;
    SetRemoveTilesCallbackFn* setRemoveTiles = nullptr;
};

SExports ExportsOf(void* library);  // looked up with dlsym
bool Complete(const SExports& exports);

struct SAnswer {
    std::string call;     // "ClearMasterData", "SaveSolidDesignPicture on another thread"
    std::string name;     // the export's name
    HRESULT code;         // kNoResult for an export without one
    std::string message;  // GetSolidViewLastError right after it
    bool otherThread;
};
constexpr HRESULT kNoResult = 1;

// Sets up the hostile host: the exports it calls and the folder it works in.
void StartHostileHost(const SExports& exports, const std::string& home);
// The callback that turns hostile next ("AddHost", ..., or "" for none); each turns hostile
// once, on its first call after this.
void TurnHostile(const std::string& callback);
const std::vector<SAnswer>& Answers();
// Names of the callbacks the plug-in made, in order.
const std::vector<std::string>& CallbacksSeen();

// Pours a small catalog through the exports with the hostile callbacks (the optional RemoveTiles
// one too): candy 101 (a panel without picture), facility type 2001 on model 1001 (a 3D model
// the host hands out).
void PourHostileCatalog();
// A room with two panels of candy 101 and a facility of type 2001.
extern const char16_t kHostileRoom[];

// The callbacks themselves, for a test that calls them through the plug-in's own seams.
extern const FreeModelDataProc kFreeModelData;
extern const GetModelDataProc kGetModelData;
extern const AddHostProc kAddHost;
extern const MoveHostProc kMoveHost;
extern const DeleteHostProc kDeleteHost;
extern const RotateHostProc kRotateHost;
extern const PlaceTilesProc kPlaceTiles;
extern const GetCandyImageProc kGetCandyImage;
extern const RemoveTilesProc kRemoveTiles;
