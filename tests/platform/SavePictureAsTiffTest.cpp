/*
 * Saves small painted pictures as TIFF files, reads them back through libtiff and compares size
 * and colours. The tests expect a square whose side is the longer edge of the picture, with the
 * content stretched over it. A picture without pixels and a path that cannot be opened must both
 * return false.
 */
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <tiffio.h>
#include <unistd.h>
#include <vector>
#include "BitmapTransfer.h"
#include "SavePictureAsTiff.h"

namespace {

std::string TempPath(const char* name)
{
    // The process id keeps test runs that share a temporary folder from overwriting each other's
    // files.
    return std::string(testing::TempDir()) + "/" + name + std::to_string(getpid()) + ".tif";
}

struct STiff {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> abgr;  // TIFFReadRGBAImageOriented: A,B,G,R in a uint32 (R lowest)
    uint32_t At(uint32_t x, uint32_t y) const { return abgr[y * width + x]; }
};

// A file that does not open gives 0 x 0; one that opens but does not decode keeps its size with no
// pixels. Callers therefore check abgr before using At, which has no bounds check.
STiff ReadTiff(const std::string& path)
{
    STiff t;
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (tif == nullptr)
        return t;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &t.width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &t.height);
    t.abgr.resize(static_cast<size_t>(t.width) * t.height);
    if (!TIFFReadRGBAImageOriented(tif, t.width, t.height, t.abgr.data(), ORIENTATION_TOPLEFT, 0))
        t.abgr.clear();
    TIFFClose(tif);
    return t;
}

TEST(SavePictureAsTiff, WidePictureIsStretchedToAFullSquare)
{
    // 300 x 100: left half red, right half blue (B,G,R,A bytes).
    CBitmap32 picture(300, 100);
    FillRect(picture, {0, 0, 150, 100}, 0xFFFF0000);
    FillRect(picture, {150, 0, 300, 100}, 0xFF0000FF);
    const std::string path = TempPath("wide");
    ASSERT_TRUE(SavePictureAsTiff(picture, path));
    STiff tiff = ReadTiff(path);
    // Removed before the assertions, since a failing ASSERT leaves the test at once.
    std::remove(path.c_str());
    ASSERT_EQ(tiff.width, 300u);
    ASSERT_EQ(tiff.height, 300u);
    ASSERT_FALSE(tiff.abgr.empty());
    // Full height: the colours reach the top and bottom rows; the halves stay halves.
    for (uint32_t y : {0u, 150u, 299u}) {
        // The mask drops alpha. Red sits in the lowest byte here, so the 0xFFFF0000 painted above
        // reads back as 0x0000FF.
        EXPECT_EQ(tiff.At(10, y) & 0xFFFFFF, 0x0000FFu) << "red at row " << y;
        EXPECT_EQ(tiff.At(290, y) & 0xFFFFFF, 0xFF0000u) << "blue at row " << y;
    }
}

TEST(SavePictureAsTiff, TallPictureKeepsItsHeightAsTheSide)
{
    CBitmap32 picture(40, 120);
    FillRect(picture, {0, 0, 40, 120}, 0xFF00FF00);
    const std::string path = TempPath("tall");
    ASSERT_TRUE(SavePictureAsTiff(picture, path));
    STiff tiff = ReadTiff(path);
    std::remove(path.c_str());
    EXPECT_EQ(tiff.width, 120u);
    EXPECT_EQ(tiff.height, 120u);
    ASSERT_FALSE(tiff.abgr.empty());
    // Column 119 lies beyond the 40 source columns, so green here shows the width was stretched.
    EXPECT_EQ(tiff.At(119, 119) & 0xFFFFFF, 0x00FF00u);
}

TEST(SavePictureAsTiff, FailsCleanly)
{
    EXPECT_FALSE(SavePictureAsTiff(CBitmap32(), TempPath("empty")));
    EXPECT_FALSE(SavePictureAsTiff(CBitmap32(4, 4), "/nonexistent-folder/x.tif"));
}

}  // namespace
