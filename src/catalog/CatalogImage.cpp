#include "CatalogImage.h"

#include <cstring>
#include "JpegDecoder.h"
#include "PngDecoder.h"
#include "StbDecoder.h"

namespace {

bool StartsWith(const uint8_t* bytes, size_t count, const char* signature, size_t length)
{
    return count >= length && std::memcmp(bytes, signature, length) == 0;
}

// The format comes from the bytes alone: names lie (the built-in ".jpg" pictures are bitmaps).
bool Decode(const uint8_t* bytes, size_t count, CatalogImage& image)
{
    if (StartsWith(bytes, count, "\xFF\xD8\xFF", 3))
        return DecodeJpeg(bytes, count, image);
    if (StartsWith(bytes, count, "\x89PNG\r\n\x1A\n", 8))
        return DecodePng(bytes, count, image);
    // Refused: the only GIF reader at hand, stb_image's, has known unfixed out-of-bounds reads,
    // and no catalog picture needs GIF.
    if (StartsWith(bytes, count, "GIF8", 4))
        return false;
    if (StartsWith(bytes, count, "BM", 2))
        return DecodeBmp(bytes, count, image);
    // Targa has no signature; its header checks decide.
    return DecodeTga(bytes, count, image);
}

}  // namespace

bool DecodePicture(const void* data, int count, CatalogImage& image)
{
    image.Clear();
    if (data == nullptr || count <= 0)
        return false;
    if (!Decode(static_cast<const uint8_t*>(data), static_cast<size_t>(count), image)) {
        image.Clear();
        return false;
    }
    return true;
}
