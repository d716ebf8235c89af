/*
 * Builds a 32-bit BMP file in memory: a 54-byte header, then the pixel rows in reverse order. The
 * CBitmap32 overload hands its buffer to the raw-pixel one.
 */
#include "WriteBitmapFileBytes.h"

#include <cstring>

namespace {
void Put16(uint8_t* at, uint32_t v)
{
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* at, uint32_t v)
{
    // Low half first: 0x12345678 is stored as 78 56 34 12.
    Put16(at, v & 0xFFFF);
    Put16(at + 2, v >> 16);
}
}  // namespace

void WriteBitmapFileBytes(const uint8_t* pixels, int width, int height, std::vector<uint8_t>& out)
{
    const size_t kHeader = 54;
    // Unusable arguments give a header-only file of 0 by 0.
    if (width < 0 || height < 0 || (pixels == nullptr && width > 0 && height > 0))
        width = height = 0;
    const size_t pitch = static_cast<size_t>(width) * 4;
    const size_t bytes = pitch * static_cast<size_t>(height);
    // Zero-filling also sets the header fields not written below. A 2 by 3 picture has pitch 8 and
    // takes 54 + 24 = 78 bytes.
    out.assign(kHeader + bytes, 0);
    uint8_t* h = out.data();
    h[0] = 'B';
    h[1] = 'M';
    Put32(h + 2, static_cast<uint32_t>(kHeader + bytes));
    Put32(h + 10, static_cast<uint32_t>(kHeader));
    Put32(h + 14, 40);
    Put32(h + 18, static_cast<uint32_t>(width));
    Put32(h + 22, static_cast<uint32_t>(height));
    Put16(h + 26, 1);
    Put16(h + 28, 32);
    // A positive height means bottom-up rows: the last source row comes first.
    for (int y = 0; y < height; ++y)
        std::memcpy(h + kHeader + static_cast<size_t>(y) * pitch,
                    pixels + static_cast<size_t>(height - 1 - y) * pitch, pitch);
}

void WriteBitmapFileBytes(const CBitmap32& picture, std::vector<uint8_t>& out)
{
    WriteBitmapFileBytes(picture.Bits(), picture.Width(), picture.Height(), out);
}
