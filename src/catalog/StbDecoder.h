#pragma once
// BMP and TGA pictures: the formats no dedicated library reads for us go to stb_image, but only
// after their headers have been checked here, because stb_image trusts fields it never checks.
#include <cstddef>
#include <cstdint>
#include "CatalogImage.h"

// A bitmap file ("BM"): 24 bits per pixel, or 32 when stb_image finds an alpha mask.
bool DecodeBmp(const uint8_t* bytes, size_t count, CatalogImage& image);
// A Targa file, which has no signature: its header decides whether the bytes are one.
bool DecodeTga(const uint8_t* bytes, size_t count, CatalogImage& image);
