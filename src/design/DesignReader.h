#pragma once
// Reading a design document into a new CSolidDesign. Malformed design data (too few numbers in
// a required vector, a wall index outside the outline, a zero grid size, ...) raises
// CInvalidArgument naming the problem, and so does text that is not well-formed XML (with the
// parser's message and position); an empty or all-blank text gives the default room.
#include <memory>
#include <string_view>
#include "CSolidDesign.h"

std::unique_ptr<CSolidDesign> ReadDesign(std::u16string_view text);
std::unique_ptr<CSolidDesign> ReadDesignUtf8(std::string_view text);
