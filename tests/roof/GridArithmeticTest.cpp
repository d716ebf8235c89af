// Grid lines and cells on one axis: 600 mm columns, column 2 is 300 wide, column -1 is 100.
#include <gtest/gtest.h>
#include "GridArithmetic.h"
#include "InvalidArgument.h"

namespace {

const SpecialGridCols kSpecials = {{-1, 100}, {2, 300}};

TEST(GridLineTest, OffsetsOfLines)
{
    const struct {
        int line;
        long long offset;
    } cases[] = {{0, 0}, {1, 600}, {2, 1200}, {3, 1500}, {4, 2100}, {-1, -100}, {-2, -700}, {-3, -1300}};
    for (const auto& c : cases) EXPECT_EQ(GridLine(c.line, 600, kSpecials), c.offset) << "line " << c.line;
    EXPECT_EQ(GridLine(-1, 600, {}), -600);
}

TEST(CellAtTest, CellOffsetAndWidth)
{
    const struct {
        double x;
        int index;
        double offset, width;
    } cases[] = {
        {0, 0, 0, 600},        {599.5, 0, 599.5, 600}, {600, 1, 0, 600},     {1200, 2, 0, 300},
        {1350, 2, 150, 300},   {1500, 3, 0, 600},      {2200, 4, 100, 600},  {-50, -1, 50, 100},
        {-100, -1, 0, 100},    {-700, -2, 0, 600},     {-701, -3, 599, 600}, {-0.5, -1, 99.5, 100},
    };
    for (const auto& c : cases) {
        const SCellPos pos = CellAt(c.x, 600, kSpecials);
        EXPECT_EQ(pos.index, c.index) << "x " << c.x;
        EXPECT_DOUBLE_EQ(pos.offset, c.offset) << "x " << c.x;
        EXPECT_DOUBLE_EQ(pos.width, c.width) << "x " << c.x;
    }
}

TEST(CellAtTest, FarCoordinatesAreArithmeticNotLoops)
{
    EXPECT_EQ(CellAt(600.0 * 1000000 + 5, 600, {}).index, 1000000);
    EXPECT_THROW(CellAt(1e300, 1, {}), CInvalidArgument);
}

TEST(CellAtTest, ZeroOrNegativeCellSizeIsMalformed)
{
    EXPECT_THROW(CellAt(10, 0, {}), CInvalidArgument);
    EXPECT_THROW(CellAt(-10, -5, {}), CInvalidArgument);
    // Inside a special cell the ordinary size is never needed.
    EXPECT_EQ(CellAt(50, 0, {{0, 100}}).index, 0);
}

TEST(PixelCellAtTest, WholePixelLines)
{
    // At 0.1 px/mm the lines lie at pixels 0, 60, 120, 150, 210 and -10, -70.
    const struct {
        int p, index, offset;
    } cases[] = {{0, 0, 0},    {59, 0, 59},   {60, 1, 0},   {125, 2, 5},    {150, 3, 0},
                 {215, 4, 5},  {-5, -1, 5},   {-10, -1, 0}, {-11, -2, 59},  {6000, 100, 30}};
    for (const auto& c : cases) {
        const SPixelCellPos pos = PixelCellAt(c.p, 600, kSpecials, 0.1);
        EXPECT_EQ(pos.index, c.index) << "p " << c.p;
        EXPECT_EQ(pos.offset, c.offset) << "p " << c.p;
    }
}

TEST(PixelCellAtTest, RoundsLinesToNearestPixel)
{
    // 0.24 px/mm on 250 mm cells: lines at 0, 60, 120, 180; 0.24 * 125 = 30 for half a cell.
    EXPECT_EQ(PixelCellAt(59, 250, {}, 0.24).index, 0);
    EXPECT_EQ(PixelCellAt(60, 250, {}, 0.24).index, 1);
    // 333 mm at 0.1: line 1 at nearest(33.3) = 33, line 2 at nearest(66.6) = 67.
    EXPECT_EQ(PixelCellAt(66, 333, {}, 0.1).index, 1);
    EXPECT_EQ(PixelCellAt(67, 333, {}, 0.1).index, 2);
    EXPECT_EQ(PixelCellAt(67, 333, {}, 0.1).offset, 0);
}

TEST(CellsToCoverTest, Counts)
{
    const struct {
        int start;
        double length;
        int cells;
    } cases[] = {{0, 0, 1},    {0, 600, 1},  {0, 601, 2},   {0, 1500, 3}, {0, 1501, 4},
                 {2, 300, 1},  {2, 301, 2},  {1, 700, 2},   {-1, 100, 1}, {-1, 101, 2},
                 {-2, 700, 2}, {3, 6000, 10}, {0, -5, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CellsToCover(c.start, c.length, 600, kSpecials), c.cells) << c.start << " " << c.length;
}

TEST(CellsToCoverTest, ZeroCellSizeIsMalformedNotAHang)
{
    EXPECT_THROW(CellsToCover(0, 1000, 0, {}), CInvalidArgument);
    EXPECT_EQ(CellsToCover(0, 100, 0, {{0, 100}}), 1);
    EXPECT_EQ(CellsToCover(0, 600000000.0, 1, {}), 600000000);
}

TEST(CellCountTest, PartialLastCellCounts)
{
    EXPECT_EQ(CellCount(0, 1200, 600, kSpecials), 2);
    EXPECT_EQ(CellCount(0, 1350, 600, kSpecials), 3);
    EXPECT_EQ(CellCount(-50, 600, 600, kSpecials), 2);
    EXPECT_EQ(CellCount(100, 1900, 600, {}), 4);
}

TEST(NearestTest, HalfRoundsUp)
{
    EXPECT_EQ(Nearest(2.5), 3);
    EXPECT_EQ(Nearest(-2.5), -2);
    EXPECT_EQ(Nearest(2.49), 2);
}

}  // namespace

// The running sums give every line the walk gives, on both sides of line 0; a list whose indices
// do not ascend strictly gets no sums, and the walk (which counts a repeated index once) is used.
TEST(GridLineTest, RunningSumsGiveTheWalksLines)
{
    const SpecialGridCols specials = {{-7, 30}, {-3, 500}, {-1, 0}, {0, 250}, {2, 100}, {3, 900}, {11, 45}};
    const std::vector<long long> sums = SpecialSums(specials);
    ASSERT_EQ(sums.size(), specials.size() + 1);
    for (int i = -12; i <= 14; ++i) EXPECT_EQ(GridLine(i, 600, specials, sums), GridLine(i, 600, specials)) << i;
    EXPECT_EQ(GridLine(1000000, 600, specials, sums), GridLine(1000000, 600, specials));
    EXPECT_EQ(GridLine(-1000000, 600, specials, sums), GridLine(-1000000, 600, specials));

    const SpecialGridCols repeated = {{2, 100}, {2, 900}, {4, 50}};
    EXPECT_TRUE(SpecialSums(repeated).empty());
    EXPECT_EQ(GridLine(5, 600, repeated, SpecialSums(repeated)), 100 + 50 + 3 * 600);
    EXPECT_EQ(GridLine(3, 600, specials, {}), GridLine(3, 600, specials));  // sums of another list: the walk
}
