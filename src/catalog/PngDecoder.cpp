#include "PngDecoder.h"

#include <csetjmp>
#include <cstring>
#include <png.h>
#include "PictureLimits.h"

// The classic reader rather than libpng's simplified one: the simplified reader puts the rows
// of 16-bit interlaced files in the wrong places (libpng 1.6.39), and the classic one lets us
// keep the high byte of 16-bit samples without any gamma arithmetic.

namespace {

// Text and unknown chunks beyond this are refused rather than allocated.
const png_alloc_size_t kMaxChunkBytes = 8u << 20;

struct SPngSource {
    const uint8_t* bytes;
    size_t count;
    size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto* source = static_cast<SPngSource*>(png_get_io_ptr(png));
    if (length > source->count - source->at)
        png_error(png, "read past the end");
    std::memcpy(out, source->bytes + source->at, length);
    source->at += length;
}

// libpng's default handlers print to the host's stderr.
[[noreturn]] void EscapeFromDecoder(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void KeepQuiet(png_structp, png_const_charp) {}

// Runs under DecodePng's jump target: no local here may need a destructor, since an error
// leaves this frame by longjmp.
bool ReadPixels(png_structp png, png_infop info, CatalogImage& image)
{
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
    if (!PictureSizeAllowed(width, height))
        return false;
    // An alpha channel or a transparency chunk: both make a picture with alpha.
    const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Every kind of PNG becomes 8-bit B, G, R, A rows.
    png_set_expand(png);  // palettes, small grey depths and transparency chunks
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (!alpha)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
        return false;
    image.bitmap.Reset(static_cast<int>(width), static_cast<int>(height));
    // Each pass of an interlaced file fills in more pixels of the same rows.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, image.bitmap.Row(static_cast<int>(y)), nullptr);
    image.bitsPerPixel = alpha ? 32 : 24;
    return true;
}

}  // namespace

bool DecodePng(const uint8_t* bytes, size_t count, CatalogImage& image)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, EscapeFromDecoder, KeepQuiet);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    SPngSource source = {bytes, count, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        image.Clear();
        return false;
    }
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_read_fn(png, &source, ReadFromMemory);
    const bool decoded = ReadPixels(png, info, image);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded)
        image.Clear();
    return decoded;
}
