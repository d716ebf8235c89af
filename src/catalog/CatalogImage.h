#pragma once
// A decoded catalog picture. Pixels are always held as a 32-bit top-down CBitmap32;
// bitsPerPixel tells what the source had: 32 when it carried an alpha channel, else 24
// (and then every alpha byte is 255).
#include <cstddef>
#include "CBitmap32.h"

class CatalogImage {
public:
    bool IsEmpty() const { return bitmap.IsEmpty(); }
    int Width() const { return bitmap.Width(); }
    int Height() const { return bitmap.Height(); }
    bool HasAlpha() const { return bitsPerPixel == 32; }
    void Clear() { bitmap.Clear(); bitsPerPixel = 0; }

    CBitmap32 bitmap;
    int bitsPerPixel = 0;
};

// Decodes encoded picture bytes (format recognised from the bytes) into image. Bytes that do
// not decode leave image empty and return false; never reads outside [data, data + count).
bool DecodePicture(const void* data, int count, CatalogImage& image);
