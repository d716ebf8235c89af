// The design dialog export.
#include "ExportGuard.h"
#include "ShowSolidDesign.h"

// Puts the guard's HRESULT into the variant as VT_ERROR on failure; result must arrive
// initialised, because VariantClear frees any string its type tag claims.
extern "C" void ShowSolidDesignDialog(const char16_t* designXml, VARIANT* result)
{
    if (result == nullptr) {
        SetLastErrorText("ShowSolidDesignDialog: no result variant");
        return;
    }
    const HRESULT hr = GuardExport("ShowSolidDesignDialog", [&] { ShowSolidDesign(designXml, result); });
    if (hr != SV_S_OK) {
        VariantClear(result);
        result->vt = VT_ERROR;
        result->value.scode = hr;
    }
}
