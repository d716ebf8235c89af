#include <gtest/gtest.h>

#include <cmath>
#include "CScaledPictures.h"
#include "PainterFixture.h"
#include "IRoofImageListener.h"
#include "RoofImagePainter.h"

namespace {

int ColumnPixel(const CRoofDesign& d, int i) { return Nearest(d.pixelScaleX * d.ColumnLine(i)); }
int RowPixel(const CRoofDesign& d, int j) { return Nearest(d.pixelScaleY * d.RowLine(j)); }

uint32_t Rgb(uint32_t pixel) { return pixel | 0xFF000000u; }

// Every pixel of the image outside the inclusive grid-pixel rectangle keeps its bytes, and every
// pixel inside equals `inside`.
void ExpectRegionRepainted(const CRoofDesign& d, const CBitmap32& before, const CBitmap32& inside,
                           const SIntRect& p)
{
    int wrongOutside = 0, wrongInside = 0;
    for (int y = 0; y < d.roofImage.Height(); ++y)
        for (int x = 0; x < d.roofImage.Width(); ++x) {
            const int gx = x + d.pixelBounds.left, gy = y + d.pixelBounds.top;
            const bool in = gx >= p.left && gx <= p.right && gy >= p.top && gy <= p.bottom;
            const uint32_t expected = in ? inside.PixelAt(x, y) : before.PixelAt(x, y);
            if (d.roofImage.PixelAt(x, y) != expected)
                ++(in ? wrongInside : wrongOutside);
        }
    EXPECT_EQ(wrongOutside, 0) << "pixels changed outside the rectangle";
    EXPECT_EQ(wrongInside, 0) << "pixels differing from a full repaint inside the rectangle";
}

}  // namespace

struct SScaleCase {
    double width, height;
    double scale;
    int imageWidth, imageHeight;
};
class RoofImageSize : public ::testing::TestWithParam<SScaleCase> {};

TEST_P(RoofImageSize, ScaleKeepsTheLargerSideNear1024)
{
    const SScaleCase c = GetParam();
    CPainterFixture f(c.width, c.height, 500);
    RepaintRoofImage(*f.design);
    EXPECT_DOUBLE_EQ(f.design->pixelScale, c.scale);
    EXPECT_EQ(f.design->roofImage.Width(), c.imageWidth);
    EXPECT_EQ(f.design->roofImage.Height(), c.imageHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, RoofImageSize,
    ::testing::Values(SScaleCase{4000, 3000, 0.24, 961, 721},
                      SScaleCase{6000, 2000, 1024.0 / 6000, 1025, 342},
                      SScaleCase{2000, 6000, 1024.0 / 6000, 342, 1025},
                      // 4000 / 0.24 would reach 1024 exactly at 4266.67: 4500 is past it.
                      SScaleCase{4500, 500, 1024.0 / 4500, 1025, 115}));

TEST(RoofImagePainter, ScaleRule)
{
    EXPECT_DOUBLE_EQ(RoofImageScale(1024 / 0.24), 0.24);
    EXPECT_DOUBLE_EQ(RoofImageScale(5000), 1024.0 / 5000);
    EXPECT_DOUBLE_EQ(RoofImageScale(100), 0.24);
}

TEST(RoofImagePainter, EmptyCeilingHasBackgroundAndGrid)
{
    CPainterFixture f(4000, 3000, 500);
    RepaintRoofImage(*f.design);
    const CRoofDesign& d = *f.design;
    EXPECT_EQ(f.At(60, 60), kRoofBackground);
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(f.At(ColumnPixel(d, i), 61), kRoofGridPen) << i;
    for (int j = 0; j <= 6; ++j)
        EXPECT_EQ(f.At(61, RowPixel(d, j)), kRoofGridPen) << j;
    EXPECT_EQ(f.At(121, 121), kRoofBackground);
    EXPECT_EQ(f.At(119, 119), kRoofBackground);
}

TEST(RoofImagePainter, DesignWithoutOutlineGetsNoImage)
{
    CRoof roof;
    CRoofDesign d(&roof, nullptr);
    RepaintRoofImage(d);
    EXPECT_TRUE(d.roofImage.IsEmpty());
    RepaintRoofImage(d, SIntRect{0, 0, 10, 10});
    SetImageAlpha(d, 3);
    EXPECT_TRUE(d.roofImage.IsEmpty());
}

// A grid whose cells reach left of and above grid line 0, with special cells on both sides: the
// image starts at the first cell, and a partial repaint there matches the full repaint.
TEST(RoofImagePainter, CellsLeftOfTheOriginAndSpecialCells)
{
    CPainterFixture f(1, 1, 500);
    CRoofDesign& d = *f.design;
    d.outline = {{-1300, -700}, {2600, -700}, {2600, 1900}, {-1300, 1900}};
    d.specialColumns = {{-2, 100}, {1, 250}};
    d.specialRows = {{-1, 200}};
    d.UpdateDerivedOutlines();
    d.UpdateGridBounds();
    CCandyType* red = f.SolidType(500, 500, Rgb(200, 0, 0));
    CTile* left = f.AddTile(red, -3, -2);
    CHost* lamp = f.AddHost(f.SolidType(250, 500, Rgb(0, 0, 200)), 1, 0);
    RepaintRoofImage(d);
    EXPECT_EQ(d.firstColumn, -4);
    EXPECT_DOUBLE_EQ(d.pixelScale, 1024.0 / 4350);  // columns -4 .. 5 span 4350 mm
    EXPECT_EQ(d.pixelBounds.left, Nearest(d.pixelScale * -1600.0));
    EXPECT_EQ(f.At(left->pixelRect.left + 1, left->pixelRect.top + 1), Rgb(200, 0, 0));
    EXPECT_EQ(f.At(left->pixelRect.left, left->pixelRect.top + 1), kRoofGridPen);
    EXPECT_EQ(f.At(lamp->pixelRect.right, lamp->pixelRect.bottom), Rgb(0, 0, 200));
    EXPECT_EQ(f.At(lamp->pixelRect.right + 1, lamp->pixelRect.bottom), kRoofGridPen);  // the special column's end

    const CBitmap32 before = d.roofImage;
    const SIntRect moved = lamp->MoveByCells(-1, -3);
    CBitmap32 keep = d.roofImage;
    RepaintRoofImage(d);
    const CBitmap32 full = d.roofImage;
    d.roofImage = keep;
    RepaintRoofImage(d, moved);
    EXPECT_EQ(0, memcmp(d.roofImage.Bits(), full.Bits(), static_cast<size_t>(full.Pitch()) * full.Height()));
}

// Panels first, then appliances: an appliance covers the panel of its cell, whatever order they
// were added in.
TEST(RoofImagePainter, ApplianceCoversPanel)
{
    CPainterFixture f(4000, 3000, 500);
    CCandyType* lamp = f.SolidType(500, 500, Rgb(0, 200, 0));
    CCandyType* panel = f.SolidType(500, 500, Rgb(200, 0, 0));
    f.AddHost(lamp, 2, 1);
    f.AddTile(panel, 2, 1);
    f.AddTile(panel, 3, 1);
    RepaintRoofImage(*f.design);
    const CRoofDesign& d = *f.design;
    for (int y = RowPixel(d, 1) + 1; y < RowPixel(d, 2); ++y)
        for (int x = ColumnPixel(d, 2) + 1; x < ColumnPixel(d, 3); ++x)
            ASSERT_EQ(f.At(x, y), Rgb(0, 200, 0)) << x << "," << y;
    EXPECT_EQ(f.At(ColumnPixel(d, 3) + 5, RowPixel(d, 1) + 5), Rgb(200, 0, 0));
    EXPECT_EQ(f.At(ColumnPixel(d, 2), RowPixel(d, 1) + 5), kRoofGridPen);
    EXPECT_EQ(f.At(ColumnPixel(d, 3), RowPixel(d, 1) + 5), kRoofGridPen);
}

TEST(RoofImagePainter, ItemWithoutPictureLeavesItsCellEmpty)
{
    CPainterFixture f(4000, 3000, 500);
    f.AddTile(f.NewType(500, 500), 1, 1);
    f.AddHost(f.NewType(500, 500), 1, 1);
    RepaintRoofImage(*f.design);
    const CRoofDesign& d = *f.design;
    EXPECT_EQ(f.At(ColumnPixel(d, 1) + 10, RowPixel(d, 1) + 10), kRoofBackground);
    EXPECT_EQ(f.At(ColumnPixel(d, 1), RowPixel(d, 1) + 10), kRoofGridPen);
}

// Quarter turns of a 1000 x 500 panel whose picture has four coloured quadrants: the picture's
// corners land where the turn puts them, and it covers exactly the inset pixel rectangle.
struct STurn {
    int rotation;
    bool tlRight, tlBottom;  // source quadrant seen at the painted top-left corner
    bool trRight, trBottom;
    bool blRight, blBottom;
    bool brRight, brBottom;
};
class PanelTurn : public ::testing::TestWithParam<STurn> {};

TEST_P(PanelTurn, CornersLandWhereTheTurnPutsThem)
{
    const STurn t = GetParam();
    CPainterFixture f(4000, 3000, 500);
    CTile* tile = f.AddTile(f.QuadrantType(1000, 500), 2, 2, t.rotation);
    RepaintRoofImage(*f.design);
    const SIntRect p = tile->pixelRect;
    const bool turned = t.rotation % 180 != 0;
    EXPECT_EQ(p.right - p.left + 1, turned ? 120 : 240);
    EXPECT_EQ(p.bottom - p.top + 1, turned ? 240 : 120);
    using Q = CPainterFixture;
    EXPECT_EQ(f.At(p.left + 1, p.top + 1), Q::QuadrantColour(t.tlRight, t.tlBottom));
    EXPECT_EQ(f.At(p.right, p.top + 1), Q::QuadrantColour(t.trRight, t.trBottom));
    EXPECT_EQ(f.At(p.left + 1, p.bottom), Q::QuadrantColour(t.blRight, t.blBottom));
    EXPECT_EQ(f.At(p.right, p.bottom), Q::QuadrantColour(t.brRight, t.brBottom));
    // The grid lines around it stay: the left and top ones inside its rectangle, the next ones
    // just outside.
    for (int y = p.top + 1; y <= p.bottom; ++y) {
        EXPECT_EQ(f.At(p.left, y), kRoofGridPen) << y;
        EXPECT_EQ(f.At(p.right + 1, y), kRoofGridPen) << y;
    }
    for (int x = p.left + 1; x <= p.right; ++x) {
        EXPECT_EQ(f.At(x, p.top), kRoofGridPen) << x;
        EXPECT_EQ(f.At(x, p.bottom + 1), kRoofGridPen) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Turns, PanelTurn,
    ::testing::Values(STurn{0, false, false, true, false, false, true, true, true},
                      // clockwise: the upper-left corner goes to the top right
                      STurn{90, false, true, false, false, true, true, true, false},
                      STurn{180, true, true, false, true, true, false, false, false},
                      STurn{270, true, false, true, true, false, false, false, true}));

// On a strip ceiling the strips run on without a gap across their direction: panels are not
// inset at the left edge (or the top edge with the strip direction set); appliances still are.
struct SStrip {
    bool stripDirection;
};
class StripInset : public ::testing::TestWithParam<SStrip> {};

TEST_P(StripInset, PanelsRunOnAtOneEdge)
{
    const bool direction = GetParam().stripDirection;
    CPainterFixture f(4000, 3000, 500, true, direction);
    const uint32_t red = Rgb(220, 0, 0), green = Rgb(0, 220, 0);
    CTile* tile = f.AddTile(f.SolidType(500, 500, red), 1, 1);
    CHost* host = f.AddHost(f.SolidType(500, 500, green), 4, 1);
    RepaintRoofImage(*f.design);
    const SIntRect t = tile->pixelRect;
    EXPECT_EQ(f.At(t.left, t.top + 10), direction ? kRoofGridPen : red);
    EXPECT_EQ(f.At(t.left + 10, t.top), direction ? red : kRoofGridPen);
    EXPECT_EQ(f.At(t.right, t.bottom), red);
    EXPECT_EQ(f.At(t.right + 1, t.bottom), kRoofGridPen);
    const SIntRect h = host->pixelRect;
    EXPECT_EQ(f.At(h.left, h.top + 10), kRoofGridPen);
    EXPECT_EQ(f.At(h.left + 10, h.top), kRoofGridPen);
    EXPECT_EQ(f.At(h.left + 1, h.top + 1), green);
}

INSTANTIATE_TEST_SUITE_P(Directions, StripInset, ::testing::Values(SStrip{false}, SStrip{true}));

// A ceiling full of turned panels and some appliances with transparent parts, at a scale where
// cells are not whole pixels wide.
class PartialRepaint : public ::testing::Test {
protected:
    PartialRepaint() : f(6000, 4000, 500)
    {
        CCandyType* panel = f.QuadrantType(500, 500, 50, 50);
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 12; ++column)
                f.AddTile(panel, column, row, ((row + column) % 4) * 90);
        CCandyType* lamp = f.SolidType(500, 1000, 0, 30, 60);
        lamp->image.bitsPerPixel = 32;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 30; ++x) {
                const int dx = x - 15, dy = y - 30;
                *lamp->image.bitmap.Pixel(x, y) =
                    dx * dx * 4 + dy * dy < 500 ? 0xC0FFFF80u : 0x00FF00FFu;  // see-through magenta
            }
        lamp_ = f.AddHost(lamp, 3, 2);
        f.AddHost(lamp, 7, 4, 90);
        RepaintRoofImage(*f.design);
    }

    CBitmap32 FullRepaintNow()
    {
        CRoofDesign& d = *f.design;
        const CBitmap32 keep = d.roofImage;
        RepaintRoofImage(d);
        CBitmap32 full = d.roofImage;
        d.roofImage = keep;
        return full;
    }

    CPainterFixture f;
    CHost* lamp_ = nullptr;
};

TEST_F(PartialRepaint, HostMoveRepaintsOnlyTheUnionOfBothCells)
{
    CRoofDesign& d = *f.design;
    const CBitmap32 before = d.roofImage;
    const SIntRect changed = lamp_->MoveByCells(1, 2);
    const CBitmap32 full = FullRepaintNow();
    RepaintRoofImage(d, changed);
    ExpectRegionRepainted(d, before, full, changed);
    // The move is visible: the lamp's new centre shows its colour, the old one a panel again.
    const SIntRect now = lamp_->pixelRect;
    EXPECT_NE(f.At((now.left + now.right) / 2, (now.top + now.bottom) / 2),
              Rgb(before.PixelAt((now.left + now.right) / 2 - d.pixelBounds.left,
                                 (now.top + now.bottom) / 2 - d.pixelBounds.top)));
}

// Any rectangle, also ones reaching outside the image or lying on grid lines: nothing outside it
// changes and inside it the image looks as a full repaint paints it.
TEST_F(PartialRepaint, NeverDrawsOutsideItsRectangle)
{
    CRoofDesign& d = *f.design;
    // Change everything, so that any pixel drawn outside the rectangle would show.
    CCandyType* other = f.SolidType(500, 500, Rgb(10, 200, 30), 7, 5);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 12; ++column)
            f.AddTile(other, column, row, 90);
    const CBitmap32 full = FullRepaintNow();
    const int line = ColumnPixel(d, 5);
    const SIntRect cases[] = {
        {-40, -40, 30, 25},
        {100, 37, 411, 222},
        {line, 0, line, 1000},
        {line - 1, RowPixel(d, 3), line + 1, RowPixel(d, 3)},
        {1000, 600, 1100, 700},  // reaches past the bottom-right corner
        {-100, -100, 2000, 2000},
        {-2147483647, -2147483647, 2147483647, 2147483647},
        {0, 0, 0, 0},
    };
    for (const SIntRect& p : cases) {
        SCOPED_TRACE(testing::Message() << p.left << "," << p.top << "," << p.right << "," << p.bottom);
        RepaintRoofImage(*f.design);  // back to a consistent whole
        const CBitmap32 start = FullRepaintNow();
        // Make the image differ from `full` everywhere: paint it with the old panels.
        d.roofImage = start;
        RepaintRoofImage(d, p);
        ExpectRegionRepainted(d, start, full, p);
    }
}

TEST_F(PartialRepaint, WholeRegionEqualsFullRepaint)
{
    CRoofDesign& d = *f.design;
    lamp_->Turn(90);
    const CBitmap32 full = FullRepaintNow();
    RepaintRoofImage(d, d.pixelBounds);
    EXPECT_EQ(0, memcmp(d.roofImage.Bits(), full.Bits(), static_cast<size_t>(full.Pitch()) * full.Height()));
}

// A full repaint stretches each panel size once and copies it to the other panels of that size;
// thin stripes cut every panel, so each stripe transfers its part of every panel itself. Put
// together they must give the very same pixels, for every turn and for the uneven panel sizes
// of cells that are not whole pixels wide.
TEST(RoofImagePainter, CopiedPanelsEqualPanelsDrawnOneByOne)
{
    CPainterFixture f(6000, 4000, 500);
    CCandyType* quadrants = f.QuadrantType(500, 500, 50, 50);
    CCandyType* plain = f.SolidType(500, 500, Rgb(200, 40, 90), 9, 13);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 12; ++column)
            f.AddTile((row * 12 + column) % 5 == 0 ? plain : quadrants, column, row, ((row + column) % 4) * 90);
    CRoofDesign& d = *f.design;
    RepaintRoofImage(d);
    const CBitmap32 full = d.roofImage;
    const SIntRect& b = d.pixelBounds;
    for (int top = b.top; top <= b.bottom; top += 3) {
        SIntRect stripe;
        stripe.left = b.left, stripe.right = b.right;
        stripe.top = top, stripe.bottom = std::min(top + 2, b.bottom);
        RepaintRoofImage(d, stripe);
    }
    int different = 0;
    for (int y = 0; y < full.Height(); ++y)
        for (int x = 0; x < full.Width(); ++x)
            different += d.roofImage.PixelAt(x, y) != full.PixelAt(x, y);
    EXPECT_EQ(0, different);
}

TEST_F(PartialRepaint, AlphaIsWrittenLastEverywhere)
{
    CRoofDesign& d = *f.design;
    const auto alphas = [&d](uint8_t a) {
        int wrong = 0;
        for (int y = 0; y < d.roofImage.Height(); ++y)
            for (int x = 0; x < d.roofImage.Width(); ++x)
                wrong += d.roofImage.PixelAt(x, y) >> 24 != a;
        return wrong;
    };
    EXPECT_EQ(alphas(128), 0);
    SetImageAlpha(d, 255);
    EXPECT_EQ(alphas(255), 0);
    SetImageAlpha(d, 0);
    EXPECT_EQ(alphas(0), 0);
    // The appliances' own alpha does not survive: the ceiling's alpha is written after them.
    RepaintRoofImage(d, lamp_->MoveByCells(0, 1));
    EXPECT_EQ(alphas(0), 0);
    RepaintRoofImage(d);
    EXPECT_EQ(alphas(0), 0);
    // A value stored without SetImageAlpha reaches the whole image with the next repaint.
    d.imageAlpha = 77;
    RepaintRoofImage(d, SIntRect{200, 200, 210, 210});
    EXPECT_EQ(alphas(77), 0);
}

TEST_F(PartialRepaint, DragPreviewDrawsYellowGridAndPicturesInItsCells)
{
    CRoofDesign& d = *f.design;
    const CBitmap32 before = d.roofImage;
    CCandyType* preview = f.SolidType(500, 500, Rgb(0, 0, 250));
    const SIntRect cells = {5, 6, 6, 6};
    ShowDragPreview(d, preview, {ColumnPixel(d, 5), ColumnPixel(d, 6)}, {RowPixel(d, 6)}, cells);
    const SIntRect p = d.CellsToPixelRect(cells);
    // Nothing outside the cells' pixel rectangle changed.
    CBitmap32 shown = d.roofImage;
    ExpectRegionRepainted(d, before, shown, p);
    const int x5 = ColumnPixel(d, 5), x6 = ColumnPixel(d, 6), x7 = ColumnPixel(d, 7);
    const int y6 = RowPixel(d, 6), y7 = RowPixel(d, 7);
    for (int y = y6; y < y7; ++y) {
        EXPECT_EQ(f.At(x5, y), kRoofPreviewPen) << y;
        EXPECT_EQ(f.At(x6, y), kRoofPreviewPen) << y;
    }
    for (int x = x5; x < x7; ++x)
        EXPECT_EQ(f.At(x, y6), kRoofPreviewPen) << x;
    const int w = Nearest(d.pixelScaleX * 500), h = Nearest(d.pixelScaleY * 500);
    for (int x0 : {x5, x6}) {
        EXPECT_EQ(f.At(x0 + 1, y6 + 1), Rgb(0, 0, 250));
        EXPECT_EQ(f.At(x0 + w - 1, y6 + h - 1), Rgb(0, 0, 250));
    }
    // The next repaint of the region takes the overlay away again.
    RepaintRoofImage(d, p);
    EXPECT_EQ(0, memcmp(d.roofImage.Bits(), before.Bits(), static_cast<size_t>(before.Pitch()) * before.Height()));
}

// A preview over far more cells than the image has only draws what falls on the image.
TEST_F(PartialRepaint, HugePreviewStaysOnTheImage)
{
    CRoofDesign& d = *f.design;
    CCandyType* preview = f.SolidType(500, 500, Rgb(0, 0, 250));
    ShowDragPreview(d, preview, {ColumnPixel(d, 1)}, {RowPixel(d, 1)}, SIntRect{-100000, -100000, 100000, 100000});
    EXPECT_EQ(f.At(ColumnPixel(d, 3), RowPixel(d, 2) + 3), kRoofPreviewPen);
    EXPECT_EQ(f.At(ColumnPixel(d, 1) + 3, RowPixel(d, 1) + 3), Rgb(0, 0, 250));
}

namespace {
class CRecordingListener : public IRoofImageListener {
public:
    void RoofImageChanged(CRoofDesign& design, const SIntRect& pixels) override
    {
        rects.push_back(pixels);
    }
    std::vector<SIntRect> rects;
};
}  // namespace

TEST_F(PartialRepaint, ListenerHearsTheChangedImagePixels)
{
    CRoofDesign& d = *f.design;
    CRecordingListener listener;
    d.imageListener = &listener;
    RepaintRoofImage(d, SIntRect{d.pixelBounds.left - 5, 10, 20, 30});
    SetImageAlpha(d, 200);
    d.imageListener = nullptr;
    ASSERT_EQ(listener.rects.size(), 2u);
    const SIntRect r = listener.rects[0];
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 10 - d.pixelBounds.top);
    EXPECT_EQ(r.right, 20 - d.pixelBounds.left);
    EXPECT_EQ(r.bottom, 30 - d.pixelBounds.top);
    const SIntRect all = listener.rects[1];
    EXPECT_EQ(all.right - all.left + 1, d.roofImage.Width());
    EXPECT_EQ(all.bottom - all.top + 1, d.roofImage.Height());
}

// The resampled pictures a design keeps cost at most twice its image; a panel whose box alone
// would exceed that is drawn straight, and both paths paint the same in full and partial repaints.
TEST(RoofImagePainter, KeptPicturesStayWithinTwiceTheImage)
{
    CPainterFixture f(3000, 2000, 500);
    CCandyType* panel = f.QuadrantType(500, 500, 50, 50);
    CCandyType* huge = f.QuadrantType(40000, 40000, 64, 64);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 6; ++column)
            f.AddTile(panel, column, row, ((row + column) % 4) * 90);
    f.AddTile(huge, 2, 1);
    CRoofDesign& d = *f.design;
    RepaintRoofImage(d);
    ASSERT_TRUE(d.scaledPictures);
    const long long image = static_cast<long long>(d.roofImage.Width()) * d.roofImage.Height();
    EXPECT_GT(d.scaledPictures->Pixels(), 0);
    EXPECT_LE(d.scaledPictures->Pixels(), 2 * image);
    const CBitmap32 full = d.roofImage;
    SIntRect region;
    region.left = d.pixelBounds.left + 100, region.top = d.pixelBounds.top + 50;
    region.right = region.left + 150, region.bottom = region.top + 120;
    RepaintRoofImage(d, region);
    EXPECT_EQ(0, memcmp(d.roofImage.Bits(), full.Bits(), static_cast<size_t>(full.Pitch()) * full.Height()));
    EXPECT_LE(d.scaledPictures->Pixels(), 2 * image);
}
