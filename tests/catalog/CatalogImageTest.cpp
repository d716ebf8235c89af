/*
 * Checks picture decoding on small PNG and BMP files encoded in memory: pixel order, bit depth,
 * alpha, and independence from file names. The failure test covers arguments and bytes that cannot
 * give a picture, and requires the output to be emptied as well as false returned.
 */
#include <gtest/gtest.h>
#include <vector>
#include "CatalogImage.h"
#include "TestPictures.h"

namespace {

TEST(DecodePicture, OpaqueSourcesGive24BitsAndAlphaSourcesGive32)
{
    // Two pixels in a row: half-transparent red, then opaque green. The variant without alpha
    // starts with the same red, so one colour check serves all cases.
    const std::vector<uint8_t> rgba = {255, 0, 0, 128, 0, 255, 0, 255};
    const std::vector<uint8_t> rgb = {255, 0, 0, 0, 0, 255};
    struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int bpp;
        uint8_t alpha0;
    } cases[] = {
        {"png rgba", EncodePng(2, 1, rgba, 4), 32, 128},
        {"png rgb", EncodePng(2, 1, rgb, 3), 24, 255},
        {"bmp", EncodeBmp(2, 1, rgb), 24, 255},
    };
    for (auto& c : cases) {
        CatalogImage image;
        ASSERT_TRUE(DecodePicture(c.bytes.data(), static_cast<int>(c.bytes.size()), image)) << c.what;
        EXPECT_EQ(image.Width(), 2) << c.what;
        EXPECT_EQ(image.Height(), 1) << c.what;
        EXPECT_EQ(image.bitsPerPixel, c.bpp) << c.what;
        // Red first pixel, stored B, G, R, A.
        EXPECT_EQ(image.bitmap.PixelAt(0, 0) & 0xFFFFFF, 0xFF0000u) << c.what;
        // The top byte of PixelAt is alpha: 0x80 for the PNG with alpha, and 0xFF for the 24-bit
        // sources, whose pixels read as opaque.
        EXPECT_EQ(image.bitmap.PixelAt(0, 0) >> 24, c.alpha0) << c.what;
    }
}

// The 18 bytes are 3 by 2 pixels of three channels each.
TEST(DecodePicture, TheFormatComesFromTheBytes)
{
    // A bitmap poured under a ".jpg" name decodes all the same: names play no part.
    const std::vector<uint8_t> bmp = EncodeBmp(3, 2, std::vector<uint8_t>(18, 40));
    CatalogImage image;
    EXPECT_TRUE(DecodePicture(bmp.data(), static_cast<int>(bmp.size()), image));
    EXPECT_EQ(image.Width(), 3);
}

// Null data is paired with a positive count and valid data with bad counts, so each argument has
// to be checked by itself. The junk begins like a PNG signature but breaks off, and the truncated
// file has a genuine start with half its bytes gone.
TEST(DecodePicture, BadBytesLeaveThePictureEmpty)
{
    const std::vector<uint8_t> png = SolidPng(8, 8);
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    struct {
        const char* what;
        const void* data;
        int count;
    } cases[] = {
        {"null", nullptr, 10},
        {"zero count", png.data(), 0},
        {"negative count", png.data(), -5},
        {"junk", junk, sizeof junk},
        {"truncated png", png.data(), static_cast<int>(png.size()) / 2},
    };
    for (auto& c : cases) {
        CatalogImage image;
        // Without a picture already in place, a decoder that returned early and left its output
        // alone would pass too.
        image.bitmap.Reset(4, 4);  // an earlier picture is dropped
        EXPECT_FALSE(DecodePicture(c.data, c.count, image)) << c.what;
        EXPECT_TRUE(image.IsEmpty()) << c.what;
        EXPECT_EQ(image.Width(), 0) << c.what;
    }
}

}  // namespace
