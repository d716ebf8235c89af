// The seeds of the picture decoding fuzz target: damaged, truncated and hostile files next to
// good ones of every kind we read. Host bytes must never crash the host, so each one decodes to
// a whole picture or to none (the sanitize build runs this under ASan and UBSan).
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "CatalogImage.h"

namespace {

const std::string kSeeds = SV_SOURCE_DIR "/tests/catalog/corpus/decode_picture/";

std::vector<uint8_t> ReadSeed(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

struct SOutcome {
    bool decoded = false;
    int width = 0, height = 0, bitsPerPixel = 0;
    uint32_t firstPixel = 0;
};

SOutcome Decode(const std::vector<uint8_t>& bytes)
{
    CatalogImage image;
    SOutcome outcome;
    outcome.decoded = DecodePicture(bytes.data(), static_cast<int>(bytes.size()), image);
    outcome.width = image.Width();
    outcome.height = image.Height();
    outcome.bitsPerPixel = image.bitsPerPixel;
    if (!image.IsEmpty())
        outcome.firstPixel = image.bitmap.PixelAt(0, 0);
    return outcome;
}

TEST(DamagedPictures, EverySeedGivesAWholePictureOrNone)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSeeds)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = ReadSeed(entry.path().string());
        CatalogImage image;
        if (DecodePicture(bytes.data(), static_cast<int>(bytes.size()), image)) {
            ASSERT_FALSE(image.IsEmpty());
            ASSERT_TRUE(image.bitsPerPixel == 24 || image.bitsPerPixel == 32);
            // Every pixel is there (ASan checks the reads), and an opaque source gives opaque pixels.
            uint32_t alphas = 0xFF;
            for (int y = 0; y < image.Height(); ++y)
                for (int x = 0; x < image.Width(); ++x)
                    alphas &= image.bitmap.PixelAt(x, y) >> 24;
            if (image.bitsPerPixel == 24) {
                EXPECT_EQ(alphas, 0xFFu);
            }
        } else {
            EXPECT_TRUE(image.IsEmpty());
            EXPECT_EQ(image.Width(), 0);
            EXPECT_EQ(image.bitsPerPixel, 0);
        }
        ++seeds;
    }
    EXPECT_GE(seeds, 30);
}

TEST(DamagedPictures, DamagedFilesAreRefused)
{
    for (const char* name : {
             "damaged-3ds-texture.jpg",  // once read out of bounds inside the old JPEG reader
             "jpeg-truncated.jpg", "jpeg-header-only.jpg", "jpeg-bad-huffman.jpg",
             "jpeg-huge.jpg",           // 65000 x 65000 in a 321-byte file
             "jpeg-endless-scans.jpg",  // one scan repeated six hundred times
             "png-truncated.png", "png-bad-idat-crc.png", "png-bad-zlib.png", "png-huge.png",
             "bmp-pixels-past-end.bmp", "bmp-most-negative-height.bmp", "bmp-no-palette.bmp",
             "bmp-offset-inside-header.bmp", "tga-truncated.tga",
             "tga-rle-bomb.tga",  // 59 bytes claiming 7207 x 5918 run-length pixels
             "small.gif",  // GIF is not read at all
         }) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = ReadSeed(kSeeds + name);
        ASSERT_FALSE(bytes.empty());
        EXPECT_FALSE(Decode(bytes).decoded);
    }
}

TEST(DamagedPictures, GoodSeedsOfEveryKindDecode)
{
    struct {
        const char* name;
        int width, height, bitsPerPixel;
        uint32_t firstPixel;  // B, G, R, A in memory, so 0xAARRGGBB here
    } cases[] = {
        {"small.jpg", 8, 8, 24, 0},
        {"progressive.jpg", 32, 24, 24, 0},
        {"grey.jpg", 16, 16, 24, 0xFFFFFFFF},
        // Adobe's inverted CMYK: a red made in CMYK comes back red.
        {"cmyk.jpg", 8, 8, 24, 0xFFFF0000},
        {"small.png", 4, 3, 24, 0xFFFF0000},
        {"alpha.png", 4, 3, 32, 0x80FF0000},
        {"palette-alpha.png", 6, 5, 32, 0},
        // 16-bit and interlaced: the top row is the yellow end of the gradient.
        {"interlaced16.png", 9, 7, 24, 0xFFFFFF00},
        {"small.bmp", 5, 5, 24, 0},
        {"palette8.bmp", 4, 4, 24, 0xFF0000FF},
        {"alpha32.bmp", 4, 3, 32, 0},
        {"small.tga", 3, 3, 24, 0},
        {"rle.tga", 5, 5, 24, 0xFF0000FF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SOutcome outcome = Decode(ReadSeed(kSeeds + c.name));
        ASSERT_TRUE(outcome.decoded);
        EXPECT_EQ(outcome.width, c.width);
        EXPECT_EQ(outcome.height, c.height);
        EXPECT_EQ(outcome.bitsPerPixel, c.bitsPerPixel);
        if (c.firstPixel != 0) {
            EXPECT_EQ(outcome.firstPixel, c.firstPixel);
        }
    }
}

}  // namespace
