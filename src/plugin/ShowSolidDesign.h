#pragma once
// What ShowSolidDesignDialog does with a design: read it, run the dialog, write the room back.
#include "solidview.h"

// Shows the design dialog on the UTF-16 design text (may be null) and leaves the room element
// in *result. May throw; the export turns a failure into an error result.
void ShowSolidDesign(const char16_t* designXml, VARIANT* result);

// Releases what the last dialog call left behind (the output document of the writer).
void ReleaseDesignResults();
