// The design dialog export.
#include "ExportGuard.h"
#include "PluginActivity.h"
#include "ShowSolidDesign.h"

extern "C" void ShowSolidDesignDialog(const char16_t* designXml, VARIANT* result)
{
    if (result == nullptr) {
        SetLastErrorText("ShowSolidDesignDialog: no result variant");
        return;
    }
    const HRESULT hr = RunExport("ShowSolidDesignDialog", EExportRule::UseCatalog, [&] {
        // Until this scope ends, RefusalOf turns away guarded exports that the host calls from its
        // callbacks.
        CActivityScope dialog(EActivity::Dialog);
        ShowSolidDesign(designXml, result);
    });
    if (hr != SV_S_OK) {
        // The variant must arrive initialised: a refused call never reaches ShowSolidDesign, so a
        // BSTR the caller left in it is freed here before the error code replaces it.
        VariantClear(result);
        result->vt = VT_ERROR;
        result->value.scode = hr;
    }
}
