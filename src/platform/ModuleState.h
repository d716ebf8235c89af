#pragma once
// Module-wide state of the loaded plug-in: what BeginPourMasterData and PostPourMasterData
// store. Touched only by the host's calling thread.
#include <string>
#include "solidview.h"

struct SHostCallbacks {
    FreeModelDataProc freeModelData = nullptr;
    GetModelDataProc getModelData = nullptr;
    AddHostProc addHost = nullptr;
    MoveHostProc moveHost = nullptr;
    DeleteHostProc deleteHost = nullptr;
    RotateHostProc rotateHost = nullptr;
    PlaceTilesProc placeTiles = nullptr;
    GetCandyImageProc getCandyImage = nullptr;
    // Registered apart (SetRemoveTilesCallback); a new pour and the clear forget it.
    RemoveTilesProc removeTiles = nullptr;
};

struct SModuleState {
    std::string homeDir;     // ANSI, with its trailing '/'
    int hostMode = 0;        // 92 drops the leading "全部" category entry
    int reserved = 0;        // stored, never read
    SHostCallbacks callbacks;
    std::string renderDir;   // homeDir + "Render/"
    std::string render2Dir;  // homeDir + "Render2/"
};

SModuleState& TheModule();
