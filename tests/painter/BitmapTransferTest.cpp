/*
 * Checks rectangle fills and picture transfers on 32-bit bitmaps by drawing small pictures made in
 * memory and reading the destination back pixel by pixel. Upright and mirrored drawing goes
 * through StretchTransfer, turned and skewed drawing through ParallelogramTransfer, each with
 * plain copying or alpha blending. The helpers pack, unpack and compare pixels, and where rounding
 * is expected the comparison allows a few steps per channel. Each test makes its own bitmaps, so
 * the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include "BitmapTransfer.h"

namespace {

// Alpha sits in the top byte, then red, green and blue. Nothing is masked, so a channel above 255
// would spill into its neighbour.
constexpr uint32_t Argb(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}
unsigned A(uint32_t p) { return p >> 24; }
unsigned R(uint32_t p) { return (p >> 16) & 0xFF; }
unsigned G(uint32_t p) { return (p >> 8) & 0xFF; }
unsigned B(uint32_t p) { return p & 0xFF; }

// Uses FillRect, so most tests below also depend on an unclipped fill working.
CBitmap32 Filled(int w, int h, uint32_t argb)
{
    CBitmap32 b(w, h);
    FillRect(b, {0, 0, w, h}, argb);
    return b;
}

// Every pixel different: red encodes x, green encodes y.
CBitmap32 Asymmetric(int w, int h)
{
    // Steps of 40 keep neighbours far apart. Indices up to 6 fit, as 10 + 40 * 6 = 250; index 7
    // would give 290 and run into the next channel.
    CBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *b.Pixel(x, y) = Argb(255, 10 + 40 * x, 10 + 40 * y, 200);
    return b;
}

// The casts come before the subtraction because unsigned 127 - 128 would wrap to a huge number.
bool Near(unsigned a, unsigned b, unsigned tolerance) { return std::abs(int(a) - int(b)) <= int(tolerance); }

}  // namespace

TEST(BitmapTransfer, FillIsClippedToBitmapAndClip)
{
    CBitmap32 b = Filled(6, 4, Argb(1, 2, 3, 4));
    // Rectangles are given as left, top, right, bottom, with right and bottom just outside. Fill
    // and clip overlap in x from 1 to 3 and y from 1 to 2; the fill sets the upper limit and the
    // clip the other three.
    const SRectI clip = {1, 0, 4, 3};
    FillRect(b, {-5, 1, 100, 100}, Argb(255, 9, 9, 9), &clip);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(b.PixelAt(x, y), inside ? Argb(255, 9, 9, 9) : Argb(1, 2, 3, 4)) << x << "," << y;
        }
}

TEST(BitmapTransfer, SameSizeStretchIsAnExactCopyWithAlpha)
{
    // One pixel gets alpha 7, so a copy that blended or weighted the colour by alpha would change
    // it and fail.
    CBitmap32 src = Asymmetric(5, 3);
    *src.Pixel(2, 1) = Argb(7, 1, 2, 3);
    CBitmap32 dst = Filled(9, 7, Argb(255, 0, 0, 0));
    StretchTransfer(dst, 2, 3, 5, 3, src, ETransferMode::Copy);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool inside = x >= 2 && x < 7 && y >= 3 && y < 6;
            EXPECT_EQ(dst.PixelAt(x, y), inside ? src.PixelAt(x - 2, y - 3) : Argb(255, 0, 0, 0));
        }
}

// Shrinking averages the pixels under each destination pixel, edges included.
TEST(BitmapTransfer, ShrinkAveragesAreas)
{
    // Each destination pixel covers one black and one white column, and their mean is 127.5.
    // Picking single pixels would give 0 or 255 instead.
    CBitmap32 stripes(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            *stripes.Pixel(x, y) = x % 2 ? Argb(255, 255, 255, 255) : Argb(255, 0, 0, 0);
    CBitmap32 dst(8, 4);
    StretchTransfer(dst, 0, 0, 8, 4, stripes, ETransferMode::Copy);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint32_t p = dst.PixelAt(x, y);
            EXPECT_TRUE(Near(R(p), 128, 2) && Near(G(p), 128, 2) && Near(B(p), 128, 2))
                << x << "," << y << " " << std::hex << p;
            EXPECT_EQ(A(p), 255u);
        }

    // Four solid quadrants of 4 x 4 shrink to exactly one pixel each.
    CBitmap32 quadrants(8, 8);
    const uint32_t colours[4] = {Argb(255, 255, 0, 0), Argb(255, 0, 255, 0), Argb(255, 0, 0, 255),
                                 Argb(255, 255, 255, 0)};
    // Integer division picks the quadrant: pixel (5, 2) gives 0 * 2 + 1 = 1, green. The check
    // below walks the 2 x 2 result in the same row order.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            *quadrants.Pixel(x, y) = colours[(y / 4) * 2 + x / 4];
    CBitmap32 two(2, 2);
    StretchTransfer(two, 0, 0, 2, 2, quadrants, ETransferMode::Copy);
    for (int i = 0; i < 4; ++i) {
        const uint32_t p = two.PixelAt(i % 2, i / 2);
        const uint32_t e = colours[i];
        EXPECT_TRUE(Near(R(p), R(e), 1) && Near(G(p), G(e), 1) && Near(B(p), B(e), 1))
            << i << " " << std::hex << p;
    }
}

// A shrink by 1:1000 must not sample a few pixels only: a single white column among black ones
// still shows in the average.
TEST(BitmapTransfer, StrongShrinkSeesEveryPixel)
{
    // Each destination pixel stands for 100 x 10 source pixels, of which every tenth column is
    // white. The mean is 255 / 10 = 25.5; sampling a few columns could miss the white entirely or
    // count it far too heavily.
    CBitmap32 src = Filled(1000, 10, Argb(255, 0, 0, 0));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 100; ++x)
            *src.Pixel(x * 10 + 3, y) = Argb(255, 255, 255, 255);
    CBitmap32 dst(10, 1);
    StretchTransfer(dst, 0, 0, 10, 1, src, ETransferMode::Copy);
    for (int x = 0; x < 10; ++x)
        EXPECT_TRUE(Near(R(dst.PixelAt(x, 0)), 26, 3)) << x << " " << R(dst.PixelAt(x, 0));
}

TEST(BitmapTransfer, GrowInterpolatesAndKeepsEdgeColours)
{
    CBitmap32 src(2, 1);
    *src.Pixel(0, 0) = Argb(255, 0, 0, 0);
    *src.Pixel(1, 0) = Argb(255, 255, 255, 255);
    CBitmap32 dst(8, 2);
    StretchTransfer(dst, 0, 0, 8, 2, src, ETransferMode::Copy);
    EXPECT_EQ(dst.PixelAt(0, 0), Argb(255, 0, 0, 0));
    EXPECT_EQ(dst.PixelAt(7, 1), Argb(255, 255, 255, 255));
    // Red may stay level or rise from left to right, so a dip or overshoot inside the ramp fails.
    for (int x = 1; x < 8; ++x)
        EXPECT_GE(R(dst.PixelAt(x, 0)), R(dst.PixelAt(x - 1, 0)));
    EXPECT_TRUE(Near(R(dst.PixelAt(3, 0)), 96, 8));
    EXPECT_TRUE(Near(R(dst.PixelAt(4, 0)), 159, 8));
}

TEST(BitmapTransfer, NegativeWidthMirrors)
{
    const CBitmap32 src = Asymmetric(4, 2);
    CBitmap32 dst(4, 2);
    // With a negative width, x is the right edge and the picture runs left from it, here from 4 to
    // 0. Source column 0 therefore lands in destination column 3.
    StretchTransfer(dst, 4, 0, -4, 2, src, ETransferMode::Copy);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.PixelAt(x, y), src.PixelAt(3 - x, y));
}

// The three points are where the picture's upper-left, upper-right and lower-left corners land;
// a quarter turn covers exactly the rectangle (x, y, w, h) and moves every pixel where it
// belongs.
struct STurnCase {
    int degrees;
};
// Runs the same checks once for each angle listed at the instantiation.
class QuarterTurn : public ::testing::TestWithParam<STurnCase> {};

TEST_P(QuarterTurn, MapsCornersAndCoversExactlyTheRectangle)
{
    // Unequal sides make a mix-up of width and height visible. For 90 and 270 degrees the
    // rectangle on screen is 3 x 4 instead of 4 x 3.
    const int sw = 4, sh = 3;
    const CBitmap32 src = Asymmetric(sw, sh);
    const int deg = GetParam().degrees;
    const bool swap = deg == 90 || deg == 270;
    const int x = 2, y = 1, w = swap ? sh : sw, h = swap ? sw : sh;
    // The points are outer corners, not pixel centres, so x + w lies one past the last column. At
    // 90 degrees the picture's upper-left corner lands at the rectangle's upper right.
    SPointI ul, ur, ll;
    switch (deg) {
    case 0: ul = {x, y}, ur = {x + w, y}, ll = {x, y + h}; break;
    case 90: ul = {x + w, y}, ur = {x + w, y + h}, ll = {x, y}; break;
    case 180: ul = {x + w, y + h}, ur = {x, y + h}, ll = {x + w, y}; break;
    // Stands for 270 degrees, and so does the default further down. Another angle added to the
    // list would be treated as 270 unless both switches get a case for it.
    default: ul = {x, y + h}, ur = {x, y}, ll = {x + w, y + h}; break;
    }
    const uint32_t back = Argb(255, 1, 1, 1);
    CBitmap32 dst = Filled(9, 8, back);
    ParallelogramTransfer(dst, ul, ur, ll, src, ETransferMode::Copy);
    for (int v = 0; v < sh; ++v)
        for (int u = 0; u < sw; ++u) {
            int dx = 0, dy = 0;
            switch (deg) {
            case 0: dx = u, dy = v; break;
            // Source rows become columns counted from the right: with sh = 3, source pixel (0, 0)
            // goes to offset (2, 0), which is destination (4, 1).
            case 90: dx = sh - 1 - v, dy = u; break;  // clockwise on screen
            case 180: dx = sw - 1 - u, dy = sh - 1 - v; break;
            default: dx = v, dy = sw - 1 - u; break;
            }
            EXPECT_EQ(dst.PixelAt(x + dx, y + dy), src.PixelAt(u, v)) << deg << ": " << u << "," << v;
        }
    // The bitmap is larger than the rectangle on all four sides, so a transfer one pixel too wide
    // or too high shows here.
    for (int py = 0; py < 8; ++py)
        for (int px = 0; px < 9; ++px) {
            if (px < x || px >= x + w || py < y || py >= y + h) {
                EXPECT_EQ(dst.PixelAt(px, py), back) << deg << ": " << px << "," << py;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Turns, QuarterTurn,
                         ::testing::Values(STurnCase{0}, STurnCase{90}, STurnCase{180}, STurnCase{270}));

TEST(BitmapTransfer, TurnedShrinkStillAverages)
{
    CBitmap32 stripes(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            *stripes.Pixel(x, y) = x % 2 ? Argb(255, 255, 255, 255) : Argb(255, 0, 0, 0);
    CBitmap32 dst(2, 4);
    // A clockwise quarter turn: the picture's eight columns run down four rows and its four rows
    // across two columns. Each destination pixel covers 2 x 2 source pixels, half black and half
    // white.
    ParallelogramTransfer(dst, {2, 0}, {2, 4}, {0, 0}, stripes, ETransferMode::Copy);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_TRUE(Near(R(dst.PixelAt(x, y)), 128, 2)) << x << "," << y;
}

TEST(BitmapTransfer, ClipKeepsEverythingOutsideUnchanged)
{
    const CBitmap32 src = Filled(10, 10, Argb(255, 200, 0, 0));
    const uint32_t back = Argb(255, 0, 0, 90);
    CBitmap32 dst = Filled(12, 12, back);
    // The clip lies wholly inside the drawn 11 x 11 square, so it alone decides which pixels
    // change. The source is one colour, which leaves the sampling position without effect.
    const SRectI clip = {3, 4, 6, 9};
    for (ETransferMode mode : {ETransferMode::Copy, ETransferMode::BlendAlpha}) {
        ParallelogramTransfer(dst, {11, 0}, {11, 11}, {0, 0}, src, mode, &clip);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool inside = x >= 3 && x < 6 && y >= 4 && y < 9;
                EXPECT_EQ(dst.PixelAt(x, y), inside ? Argb(255, 200, 0, 0) : back) << x << "," << y;
            }
    }
}

TEST(BitmapTransfer, PartlyOutsideTheBitmapDrawsTheVisiblePart)
{
    const CBitmap32 src = Asymmetric(4, 4);
    CBitmap32 dst(3, 3);
    // Destination (0, 0) is two columns and one row into the picture, hence source (2, 1). Column
    // 2 would need source column 4, which does not exist, so it keeps the zero of a new bitmap.
    StretchTransfer(dst, -2, -1, 4, 4, src, ETransferMode::Copy);
    EXPECT_EQ(dst.PixelAt(0, 0), src.PixelAt(2, 1));
    EXPECT_EQ(dst.PixelAt(1, 2), src.PixelAt(3, 3));
    EXPECT_EQ(dst.PixelAt(2, 2), 0u);
    // These three calls must draw nothing: one lies wholly outside, one has no width, and the last
    // has its three points on one line and so no area.
    StretchTransfer(dst, 50, 50, 4, 4, src, ETransferMode::Copy);
    StretchTransfer(dst, 0, 0, 0, 4, src, ETransferMode::Copy);
    ParallelogramTransfer(dst, {0, 0}, {3, 3}, {6, 6}, src, ETransferMode::Copy);  // degenerate
    EXPECT_EQ(dst.PixelAt(2, 2), 0u);
}

// Points far outside the bitmap, up to the ends of the integer range, draw the part that falls on
// it, sampled where it belongs.
TEST(BitmapTransfer, FarAwayPointsDrawTheirVisiblePart)
{
    CBitmap32 src(2, 1);
    *src.Pixel(0, 0) = Argb(255, 0, 0, 0);
    *src.Pixel(1, 0) = Argb(255, 255, 255, 255);
    CBitmap32 dst(4, 2);
    // The picture's two pixels meet at x = 2 of the bitmap, in the middle of a ramp a million
    // pixels wide: every pixel of the bitmap is the mix of both.
    StretchTransfer(dst, 2 - 1000000, -1000000, 2000000, 2000003, src, ETransferMode::Copy);
    // One source pixel spans a million destination pixels, so four columns around the middle
    // differ by far less than one step of red.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(Near(R(dst.PixelAt(x, y)), 128, 2)) << x << "," << y << " " << R(dst.PixelAt(x, y));
    for (ETransferMode mode : {ETransferMode::Copy, ETransferMode::BlendAlpha}) {
        // No pixel is checked here; the calls only have to come back. The distance from INT32_MIN
        // to INT32_MAX does not fit in 32 bits, so coordinate differences need a wider type.
        ParallelogramTransfer(dst, {INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MAX},
                              src, mode);
        StretchTransfer(dst, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, src, mode);
    }
}

// Pictures carry straight (not premultiplied) alpha; blending weighs the colour by it.
TEST(BitmapTransfer, BlendUsesStraightAlpha)
{
    CBitmap32 src(2, 1);
    *src.Pixel(0, 0) = Argb(128, 255, 0, 0);   // half red
    *src.Pixel(1, 0) = Argb(0, 255, 255, 255); // invisible white
    CBitmap32 dst = Filled(2, 1, Argb(255, 0, 0, 200));
    StretchTransfer(dst, 0, 0, 2, 1, src, ETransferMode::BlendAlpha);
    const uint32_t half = dst.PixelAt(0, 0);
    // Red is 255 * 128 / 255 = 128, and blue keeps 200 * 127 / 255, about 100. Weighting the
    // source by alpha twice would leave red near 64.
    EXPECT_TRUE(Near(R(half), 128, 1) && G(half) == 0 && Near(B(half), 100, 1)) << std::hex << half;
    EXPECT_EQ(A(half), 255u);
    EXPECT_EQ(dst.PixelAt(1, 0), Argb(255, 0, 0, 200));

    // Copy takes the picture's bytes as they are, alpha included.
    StretchTransfer(dst, 0, 0, 2, 1, src, ETransferMode::Copy);
    EXPECT_EQ(dst.PixelAt(1, 0), Argb(0, 255, 255, 255));
}

// Shrinking a blended picture must not bleed the colour of its invisible pixels.
TEST(BitmapTransfer, BlendedShrinkIgnoresInvisibleColour)
{
    CBitmap32 src(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            *src.Pixel(x, y) = x < 2 ? Argb(255, 0, 255, 0) : Argb(0, 255, 0, 255);
    // The colour border at source column 2 falls between the two destination columns, so each
    // averages only one kind of pixel. Exact equality is asked for: pure green on the left, the
    // untouched background on the right.
    CBitmap32 dst = Filled(2, 2, Argb(255, 0, 0, 0));
    StretchTransfer(dst, 0, 0, 2, 2, src, ETransferMode::BlendAlpha);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(dst.PixelAt(0, y), Argb(255, 0, 255, 0));
        EXPECT_EQ(dst.PixelAt(1, y), Argb(255, 0, 0, 0));
    }
}

// A parallelogram that is not along the axes touches only the pixels inside it.
TEST(BitmapTransfer, SkewedParallelogramLeavesTheRestAlone)
{
    const CBitmap32 src = Filled(8, 8, Argb(255, 250, 250, 0));
    const uint32_t back = Argb(255, 0, 0, 70);
    for (ETransferMode mode : {ETransferMode::Copy, ETransferMode::BlendAlpha}) {
        // Made anew for each mode, so the centre pixel shows what this mode drew and not what the
        // last one left.
        CBitmap32 dst = Filled(20, 20, back);
        ParallelogramTransfer(dst, {10, 0}, {20, 10}, {0, 10}, src, mode);  // a diamond
        // The fourth corner follows from the other three: (20, 10) + (0, 10) - (10, 0) = (10, 20),
        // which puts the centre at (10, 10). The four pixels checked next lie inside the diamond's
        // bounding square but outside its slanted edges, so filling the whole square would fail.
        EXPECT_EQ(dst.PixelAt(10, 10), Argb(255, 250, 250, 0));
        EXPECT_EQ(dst.PixelAt(1, 1), back);
        EXPECT_EQ(dst.PixelAt(18, 1), back);
        EXPECT_EQ(dst.PixelAt(1, 18), back);
        EXPECT_EQ(dst.PixelAt(18, 18), back);
    }
}
