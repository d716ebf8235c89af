#pragma once
// When an export may run. The plug-in takes every call on the thread that began the pour, never
// while one of its own dialogs or picture exports is under way (the host's callbacks run inside
// those), and only in the call order of the header; a call that breaks a rule changes nothing and
// is refused with a message that says what the host did wrong.
#include "solidview.h"

enum class ECatalogStage { None, Pouring, Posted };

enum class EExportRule {
    BeginPour,   // any stage: a pour under way is cleared first
    PourRow,     // between BeginPourMasterData and PostPourMasterData
    PostPour,    // once after BeginPourMasterData
    UseCatalog,  // after PostPourMasterData (the dialog, the picture export)
    PourSetting, // after BeginPourMasterData, before or after its post (an optional callback)
    Clear,       // any stage: a clear of nothing does nothing
};

// The stage of the catalog; touched only on the pour's thread.
ECatalogStage& CatalogStage();

// SV_S_OK when the export may run now (the calling thread then holds the plug-in); otherwise
// leaves the message for GetSolidViewLastError and returns SV_E_WRONG_THREAD or
// SV_E_ILLEGAL_METHOD_CALL.
HRESULT RefusalOf(const char* exportName, EExportRule rule) noexcept;
