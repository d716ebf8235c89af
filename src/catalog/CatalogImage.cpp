#include "CatalogImage.h"

#include <climits>
#include <stb_image.h>

namespace {
// Pictures beyond this many pixels are refused before decoding: a catalog picture is a
// thumbnail or a texture, and a hostile header must not make us allocate gigabytes.
const long long kMaxPixels = 1LL << 26;

struct SStbPixels {
    unsigned char* data = nullptr;
    ~SStbPixels() { stbi_image_free(data); }
};
}  // namespace

bool DecodePicture(const void* data, int count, CatalogImage& image)
{
    image.Clear();
    if (data == nullptr || count <= 0)
        return false;
    const auto* bytes = static_cast<const stbi_uc*>(data);
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, count, &width, &height, &channels))
        return false;
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels)
        return false;
    SStbPixels pixels;
    pixels.data = stbi_load_from_memory(bytes, count, &width, &height, &channels, 4);
    if (pixels.data == nullptr || width <= 0 || height <= 0)
        return false;

    // Grey with alpha (2) and RGBA (4) carry an alpha channel.
    const bool alpha = channels == 2 || channels == 4;
    image.bitmap.Reset(width, height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = pixels.data + static_cast<size_t>(y) * width * 4;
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
