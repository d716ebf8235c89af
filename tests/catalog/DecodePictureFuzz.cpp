// Hostile picture bytes from a host must never crash the decoder or read out of bounds.
#include <cstddef>
#include <cstdint>
#include "CatalogImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 24))
        return 0;
    CatalogImage image;
    if (DecodePicture(data, static_cast<int>(size), image)) {
        // Touch the last pixel: the decoded size must match the buffer.
        volatile uint32_t last = image.bitmap.PixelAt(image.Width() - 1, image.Height() - 1);
        (void)last;
    }
    return 0;
}
