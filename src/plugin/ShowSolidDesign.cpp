#include "ShowSolidDesign.h"

// Until the design reader and writer are wired in, a dialog call returns no design at all:
// an empty result, never made-up XML.
void ShowSolidDesign(const char16_t*, VARIANT* result)
{
    VariantClear(result);
}

void ReleaseDesignResults() {}
