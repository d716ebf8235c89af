#include "StbDecoder.h"

#include <memory>
#include <stb_image.h>
#include "PictureLimits.h"

namespace {

uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
int32_t S32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

const size_t kBmpFileHeader = 14;

// What stb_image's BMP reader takes on trust: a header size it knows, dimensions it can
// allocate (abs() of the most negative height is undefined), a palette it can hold, and a
// pixel array where the header says and wholly inside the buffer (its reads past the end
// quietly give zeros; such a file is damaged, not a picture).
bool IsSoundBmp(const uint8_t* b, size_t count)
{
    if (count < kBmpFileHeader + 12)
        return false;
    const uint32_t offset = U32(b + 10);
    const uint32_t infoSize = U32(b + 14);
    if (infoSize != 12 && infoSize != 40 && infoSize != 56 && infoSize != 108 && infoSize != 124)
        return false;
    if (count < kBmpFileHeader + infoSize)
        return false;
    long long width = 0, height = 0;
    uint32_t planes = 0, bits = 0, compression = 0;
    if (infoSize == 12) {
        width = U16(b + 18);
        height = U16(b + 20);
        planes = U16(b + 22);
        bits = U16(b + 24);
        // stb_image gets the palette place of these old OS/2 headers wrong.
        if (bits != 24)
            return false;
    } else {
        width = S32(b + 18);
        height = S32(b + 22);
        planes = U16(b + 26);
        bits = U16(b + 28);
        compression = U32(b + 30);
    }
    if (height < 0)
        height = -height;  // rows stored top-down
    if (planes != 1 || !PictureSizeAllowed(width, height))
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // Plain pixels, or colour masks for 16 and 32 bits; no run-length or embedded JPEG/PNG.
    const bool masks = compression == 3;
    if (compression != 0 && !(masks && (bits == 16 || bits == 32)))
        return false;

    // The short information headers keep their masks after them.
    const size_t masksAfter = (masks && (infoSize == 40 || infoSize == 56)) ? 12 : 0;
    const size_t tablesEnd = kBmpFileHeader + infoSize + masksAfter;
    if (bits <= 8) {
        const size_t entries = offset > tablesEnd ? (offset - tablesEnd) / 4 : 0;
        if (entries < 1 || entries > 256)
            return false;
    } else if (offset != tablesEnd) {
        return false;  // stb_image reads the pixels right after the header, nowhere else
    }
    const unsigned long long rowBytes = (static_cast<unsigned long long>(width) * bits + 31) / 32 * 4;
    return offset <= count && rowBytes * height <= count - offset;
}

// What stb_image's TGA reader takes on trust: a known image type, a colour map and pixel data
// inside the buffer (a short read of uncompressed rows leaves its buffer uninitialised; past
// the end of run-length data it reads zeros and carries on).
bool IsSoundTga(const uint8_t* b, size_t count)
{
    const size_t kHeader = 18;
    if (count < kHeader)
        return false;
    const uint32_t idLength = b[0], mapType = b[1], imageType = b[2];
    const uint32_t mapSkip = U16(b + 3), mapLength = U16(b + 5), mapBits = b[7];
    const uint32_t width = U16(b + 12), height = U16(b + 14), bits = b[16];
    if (!PictureSizeAllowed(width, height))
        return false;
    size_t end = kHeader + idLength;
    if (mapType == 1) {
        if (imageType != 1 && imageType != 9)
            return false;
        if (mapBits != 8 && mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)
            return false;
        if (bits != 8 && bits != 16)
            return false;  // the size of a colour index
        if (mapLength == 0)
            return false;
        // stb_image skips the first-entry field as bytes before the map.
        end += mapSkip + size_t(mapLength) * ((mapBits + 7) / 8);
    } else if (mapType == 0) {
        if (imageType != 2 && imageType != 3 && imageType != 10 && imageType != 11)
            return false;
        if (bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32)
            return false;
    } else {
        return false;
    }
    const size_t pixels = size_t(width) * height;
    const size_t pixelBytes = (bits + 7) / 8;
    if (imageType < 8) {
        end += pixels * pixelBytes;
    } else {
        // Each run-length packet covers at most 128 pixels with a count byte and at least one
        // pixel value. Without this bound a few bytes would make stb_image fill a picture of
        // tens of millions of pixels from the zeros it reads past the end.
        end += (pixels + 127) / 128 * (1 + pixelBytes);
    }
    return end <= count;
}

struct SStbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

bool DecodeWithStb(const uint8_t* bytes, size_t count, CatalogImage& image)
{
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, SStbFree> pixels(
        stbi_load_from_memory(bytes, static_cast<int>(count), &width, &height, &channels, 4));
    if (!pixels || !PictureSizeAllowed(width, height))
        return false;
    // Grey with alpha (2) and RGBA (4) carry an alpha channel.
    const bool alpha = channels == 2 || channels == 4;
    image.bitmap.Reset(width, height);
    for (int y = 0; y < height; ++y) {
        const stbi_uc* src = pixels.get() + static_cast<size_t>(y) * width * 4;
        uint8_t* dst = image.bitmap.Row(y);
        for (int x = 0; x < width; ++x) {
            dst[4 * x + 0] = src[4 * x + 2];
            dst[4 * x + 1] = src[4 * x + 1];
            dst[4 * x + 2] = src[4 * x + 0];
            dst[4 * x + 3] = alpha ? src[4 * x + 3] : 255;
        }
    }
    image.bitsPerPixel = alpha ? 32 : 24;
    return true;
}

}  // namespace

bool DecodeBmp(const uint8_t* bytes, size_t count, CatalogImage& image)
{
    return IsSoundBmp(bytes, count) && DecodeWithStb(bytes, count, image);
}

bool DecodeTga(const uint8_t* bytes, size_t count, CatalogImage& image)
{
    return IsSoundTga(bytes, count) && DecodeWithStb(bytes, count, image);
}
