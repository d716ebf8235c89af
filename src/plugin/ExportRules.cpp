#include "ExportRules.h"
#include <string>
#include "HostCalls.h"
#include "LastError.h"
#include "PluginActivity.h"

namespace {

std::string ActivityRefusal(const std::string& name)
{
    std::string text = name + (CurrentActivity() == EActivity::Dialog
                                   ? " cannot be called while a design dialog is open"
                                   : " cannot be called while SaveSolidDesignPicture is saving a picture");
    if (const char* callback = CurrentHostCallback())
        text += std::string(" (the host called it from inside its ") + callback + " callback)";
    return text;
}

// The message for a call out of order, or "" when the stage allows the call.
std::string OrderRefusal(const std::string& name, EExportRule rule, ECatalogStage stage)
{
    switch (rule) {
    case EExportRule::BeginPour:
    case EExportRule::Clear:
        return std::string();
    case EExportRule::PourRow:
        if (stage == ECatalogStage::None) return name + " was called before BeginPourMasterData";
        if (stage == ECatalogStage::Posted)
            return name + " was called after PostPourMasterData: catalog rows are added between "
                          "BeginPourMasterData and PostPourMasterData";
        return std::string();
    case EExportRule::PostPour:
        if (stage == ECatalogStage::None) return name + " was called before BeginPourMasterData";
        if (stage == ECatalogStage::Posted)
            return name + " was called twice: the catalog is posted already (ClearMasterData or "
                          "BeginPourMasterData starts a new pour)";
        return std::string();
    case EExportRule::PourSetting:
        if (stage == ECatalogStage::None) return name + " was called before BeginPourMasterData";
        return std::string();
    case EExportRule::UseCatalog:
        if (stage == ECatalogStage::None)
            return name + " was called before the catalog was poured (BeginPourMasterData, the Add calls, "
                          "PostPourMasterData)";
        if (stage == ECatalogStage::Pouring) return name + " was called before PostPourMasterData";
        return std::string();
    }
    return std::string();
}

HRESULT Refuse(const std::string& text, HRESULT code)
{
    SetLastErrorText(text);
    return code;
}

}  // namespace

ECatalogStage& CatalogStage()
{
    static ECatalogStage stage = ECatalogStage::None;
    return stage;
}

HRESULT RefusalOf(const char* exportName, EExportRule rule) noexcept
{
    try {
        const std::string name = exportName;
        // Before any pour only a begin or a clear takes the plug-in; any other call is out of
        // order and is refused without taking it, so that it cannot stand in the way of a
        // thread that begins a pour at the same time.
        if (rule != EExportRule::BeginPour && rule != EExportRule::Clear && !HasPourThread())
            return Refuse(OrderRefusal(name, rule, ECatalogStage::None), SV_E_ILLEGAL_METHOD_CALL);
        if (!ClaimPourThread())
            return Refuse(name + " was called on another thread than the one that began the pour; the "
                                 "plug-in takes every call on that thread",
                          SV_E_WRONG_THREAD);
        // From here on the calling thread holds the plug-in, so the state below is its own.
        if (CurrentActivity() != EActivity::None) return Refuse(ActivityRefusal(name), SV_E_ILLEGAL_METHOD_CALL);
        const std::string order = OrderRefusal(name, rule, CatalogStage());
        if (!order.empty()) {
            // A thread that holds no pour holds the plug-in only for the call.
            if (CatalogStage() == ECatalogStage::None) ReleasePourThread();
            return Refuse(order, SV_E_ILLEGAL_METHOD_CALL);
        }
        return SV_S_OK;
    } catch (...) {
        // Only the message could not be made.
        if (OnPourThread() && CurrentActivity() == EActivity::None && CatalogStage() == ECatalogStage::None)
            ReleasePourThread();
        return SV_E_OUTOFMEMORY;
    }
}
