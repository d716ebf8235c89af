#pragma once
// The table of resources compiled into the library, written at build time by res/Embed.cpp
// from the list in res/CMakeLists.txt.
#include <cstddef>

struct SResourceEntry {
    const char* type;  // "IMG", "BITMAP", ...
    int id;
    const unsigned char* data;
    size_t size;
};

extern const SResourceEntry kOwnResources[];
extern const size_t kOwnResourceCount;
