#pragma once
// PNG pictures through libpng.
#include <cstddef>
#include <cstdint>
#include "CatalogImage.h"

// Decodes a PNG into image: 32 bits per pixel when the file has alpha (an alpha channel or a
// transparency chunk), else 24. Any error or a picture beyond the size limit leaves image empty
// and returns false.
bool DecodePng(const uint8_t* bytes, size_t count, CatalogImage& image);
