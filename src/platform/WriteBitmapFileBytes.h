#pragma once
// A 32-bit bitmap file in memory: the 54-byte header (file and information header, no
// compression) followed by the pixel rows bottom-up, as every BMP reader expects.
#include <cstdint>
#include <vector>
#include "CBitmap32.h"

// pixels: top-down rows of width * 4 bytes (B, G, R, A). Replaces the content of out.
void WriteBitmapFileBytes(const uint8_t* pixels, int width, int height, std::vector<uint8_t>& out);
void WriteBitmapFileBytes(const CBitmap32& picture, std::vector<uint8_t>& out);
