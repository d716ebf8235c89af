/*
 * Encodes raw pixels into PNG or BMP bytes in memory, with stb_image_write passing its output to a
 * callback that collects it in a vector.
 */
#include "TestPictures.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {
// Adds to the end because the writer may deliver one file in several calls; the BMP writer does.
void Append(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& pixels, int channels)
{
    std::vector<uint8_t> out;
    // The last argument is the row length in bytes: rows are packed without padding.
    stbi_write_png_to_func(Append, &out, width, height, channels, pixels.data(), width * channels);
    return out;
}

std::vector<uint8_t> EncodeBmp(int width, int height, const std::vector<uint8_t>& rgb)
{
    std::vector<uint8_t> out;
    stbi_write_bmp_to_func(Append, &out, width, height, 3, rgb.data());
    return out;
}

std::vector<uint8_t> SolidPng(int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> rgb;
    for (int i = 0; i < width * height; ++i)
        rgb.insert(rgb.end(), {r, g, b});
    return EncodePng(width, height, rgb, 3);
}
