/*
 * Draws a small picture with a different colour in each corner into a blank bitmap at each quarter
 * turn, then reads single pixels back to see where the corners went. Corners() builds the picture,
 * and the cases give the expected corner positions relative to the destination rectangle.
 */
#include <gtest/gtest.h>
#include "DrawRotated.h"

namespace {

// A 2 x 3 picture whose four corners have distinct colours.
CatalogImage Corners()
{
    CatalogImage image;
    image.bitsPerPixel = 24;
    image.bitmap.Reset(2, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            *image.bitmap.Pixel(x, y) = 0xFF808080;
    *image.bitmap.Pixel(0, 0) = 0xFFFF0000;  // upper-left red
    *image.bitmap.Pixel(1, 0) = 0xFF00FF00;  // upper-right green
    *image.bitmap.Pixel(0, 2) = 0xFF0000FF;  // lower-left blue
    *image.bitmap.Pixel(1, 2) = 0xFFFFFF00;  // lower-right yellow
    return image;
}

TEST(DrawRotated, CornersLandWhereTheTurnPutsThem)
{
    // Turns are clockwise. At 90 the 2 x 3 picture fills a 3 x 2 rectangle, and its upper-left red
    // lands at (2, 0), the upper-right corner.
    struct {
        int degrees;
        int w, h;  // of the destination rectangle
        int ulX, ulY, urX, urY, llX, llY;
    } cases[] = {
        {0, 2, 3, 0, 0, 1, 0, 0, 2},
        {90, 3, 2, 2, 0, 2, 1, 0, 0},
        {180, 2, 3, 1, 2, 0, 2, 1, 0},
        {270, 3, 2, 0, 1, 0, 0, 2, 1},
    };
    const CatalogImage picture = Corners();
    for (auto& c : cases) {
        CBitmap32 dst(6, 6);
        DrawRotated(dst, {2, 1, 2 + c.w, 1 + c.h}, picture, c.degrees);
        EXPECT_EQ(dst.PixelAt(2 + c.ulX, 1 + c.ulY), 0xFFFF0000u) << c.degrees;
        EXPECT_EQ(dst.PixelAt(2 + c.urX, 1 + c.urY), 0xFF00FF00u) << c.degrees;
        EXPECT_EQ(dst.PixelAt(2 + c.llX, 1 + c.llY), 0xFF0000FFu) << c.degrees;
        EXPECT_EQ(dst.PixelAt(0, 0), 0u) << "outside the rectangle stays untouched";
    }
}

TEST(DrawRotated, OtherAnglesAndEmptyPicturesDrawNothing)
{
    CBitmap32 dst(4, 4);
    // The destination starts as all zeros, so one drawn pixel from either call would show.
    DrawRotated(dst, {0, 0, 2, 3}, Corners(), 45);
    DrawRotated(dst, {0, 0, 2, 3}, CatalogImage(), 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.PixelAt(x, y), 0u);
}

}  // namespace
