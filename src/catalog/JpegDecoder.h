#pragma once
// JPEG pictures through libjpeg-turbo.
#include <cstddef>
#include <cstdint>
#include "CatalogImage.h"

// Decodes a JPEG (baseline or progressive; grey, colour or CMYK) into image at 24 bits per
// pixel. Damage libjpeg recovers from still gives the picture; an error, data that ends before
// the last pixel, a picture beyond the size limit or too many scans leave image empty and
// return false.
bool DecodeJpeg(const uint8_t* bytes, size_t count, CatalogImage& image);
