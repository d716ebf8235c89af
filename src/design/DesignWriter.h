#pragma once
// Writing the room element "_dg" of a design. The text is built in a process-wide output
// document that stays alive until the next write or ReleaseDesignResults().
#include <string>
#include "CSolidDesign.h"

// The "_dg" element text, UTF-8, no XML declaration.
std::string WriteDesignUtf8(const CSolidDesign& design);
// The same text in UTF-16 for the boundary.
std::u16string WriteDesign(const CSolidDesign& design);
void ReleaseDesignResults();
