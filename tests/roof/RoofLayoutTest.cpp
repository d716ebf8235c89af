// The derived layout of ceiling designs: outlines, bounds, polygons, bent faces, tiles, hosts.
#include <gtest/gtest.h>
#include <memory>
#include "CCandyType.h"
#include "CRoof.h"
#include "CRoofDesign.h"
#include "IHostLightLink.h"
#include "InvalidArgument.h"
#include "RoofImagePainter.h"

namespace {

// Builds a root design on a bare roof and hands the tests plain pointers into it. The roof owns
// the design and the design owns its tiles and hosts, while the types stay in the fixture because
// tiles refer to them by plain pointer.
class RoofLayoutTest : public testing::Test {
protected:
    // Sizes and outline are set before the two updates that derive from them. A second call
    // replaces the root design, so references from an earlier call end there.
    CRoofDesign& Ceiling(std::vector<RPoint> outline, int cell = 600)
    {
        roof.rootDesign = std::make_unique<CRoofDesign>(&roof, nullptr);
        CRoofDesign& d = *roof.rootDesign;
        d.outline = std::move(outline);
        d.columnSize = d.rowSize = cell;
        d.UpdateDerivedOutlines();
        d.UpdateGridBounds();
        return d;
    }
    CCandyType* Type(int width, int height)
    {
        // Growing the vector moves only the owning pointers, so addresses returned earlier stay
        // valid.
        types.push_back(std::make_unique<CCandyType>(101, "t", 1, 10, width, height, 0, true, false, nullptr, 0, false));
        return types.back().get();
    }
    // The cell and size are filled in before AddTile, which sorts the tile into its row group at
    // once. The returned pointer stays owned by the design.
    CTile* Tile(CRoofDesign& d, int column, int row, int width = 600, int height = 600)
    {
        auto t = std::make_unique<CTile>(&d, Type(width, height));
        t->column = column;
        t->row = row;
        t->width = width;
        t->height = height;
        return d.AddTile(std::move(t));
    }

    CRoof roof;
    std::vector<std::unique_ptr<CCandyType>> types;
};

const std::vector<RPoint> kRect = {{100, 100}, {1900, 100}, {1900, 1300}, {100, 1300}};

TEST_F(RoofLayoutTest, GridBoundsOfARectangle)
{
    CRoofDesign& d = Ceiling(kRect);
    EXPECT_EQ(d.firstColumn, 0);
    EXPECT_EQ(d.firstRow, 0);
    // The outline spans x 100 to 1900 and column 3 starts at 1800, so four columns are touched; y
    // ends at 1300, just past the line at 1200, which gives three rows. cellRect names the last
    // cell itself, and alignedBounds grows to whole cells: 4 * 600 = 2400.
    EXPECT_EQ(d.columnCount, 4);
    EXPECT_EQ(d.rowCount, 3);
    EXPECT_EQ(d.cellRect.right, 3);
    EXPECT_EQ(d.cellRect.bottom, 2);
    EXPECT_DOUBLE_EQ(d.alignedBounds.right, 2400);
    EXPECT_DOUBLE_EQ(d.alignedBounds.bottom, 1800);
    // Clockwise as seen with y pointing down: the signed area is negative.
    EXPECT_TRUE(d.negativeArea);
}

TEST_F(RoofLayoutTest, GridOriginAndRotationMoveGridSpace)
{
    roof.rootDesign = std::make_unique<CRoofDesign>(&roof, nullptr);
    CRoofDesign& d = *roof.rootDesign;
    d.outline = kRect;
    d.columnSize = d.rowSize = 600;
    d.gridOrigin = {100, 100};
    d.UpdateDerivedOutlines();
    d.UpdateGridBounds();
    EXPECT_EQ(d.columnCount, 3);  // 1800 wide from the origin: exactly three columns
    EXPECT_EQ(d.rowCount, 2);
    EXPECT_DOUBLE_EQ(d.alignedBounds.right, 1800);

    // Assigning the field recomputes nothing, so both updates run again before the bounds are
    // read.
    d.gridRotation = 90;
    d.UpdateDerivedOutlines();
    d.UpdateGridBounds();
    // Turned by -90 degrees the room is 1200 wide and 1800 high in grid space.
    EXPECT_NEAR(d.gridBounds.Width(), 1200, 1e-3);
    EXPECT_NEAR(d.gridBounds.Height(), 1800, 1e-3);
}

TEST_F(RoofLayoutTest, NegativeOrientationFlag)
{
    // The corners of kRect walked the other way round: the flag follows the order of the points,
    // not the shape.
    CRoofDesign& d = Ceiling({{100, 100}, {100, 1300}, {1900, 1300}, {1900, 100}});
    EXPECT_FALSE(d.negativeArea);
}

TEST_F(RoofLayoutTest, IndentWidensOnlyFourCornerOutlines)
{
    roof.rootDesign = std::make_unique<CRoofDesign>(&roof, nullptr);
    CRoofDesign& d = *roof.rootDesign;
    d.outline = kRect;
    d.indent = 10;
    d.UpdateDerivedOutlines();
    const RRect b = BoundsOf(d.indentedOutline);
    // The indent is added on both sides: 1800 + 2 * 10 = 1820 and 1200 + 2 * 10 = 1220.
    EXPECT_DOUBLE_EQ(b.Width(), 1820);
    EXPECT_DOUBLE_EQ(b.Height(), 1220);
    EXPECT_DOUBLE_EQ(b.left, 90);

    // The fifth point lies on the left edge, so the shape is unchanged, yet the point count alone
    // turns the widening off.
    d.outline.push_back({100, 700});
    d.UpdateDerivedOutlines();
    EXPECT_DOUBLE_EQ(BoundsOf(d.indentedOutline).Width(), 1800);
}

TEST_F(RoofLayoutTest, EmptyOutlineLeavesBoundsEmpty)
{
    // Cell size 0 is accepted here because there is no outline to lay a grid over; with kRect the
    // same size throws. The empty bounds are inverted, from the largest 32-bit integer down to the
    // smallest.
    CRoofDesign& d = Ceiling({}, 0);
    EXPECT_TRUE(d.outlineBounds.IsEmpty());
    EXPECT_DOUBLE_EQ(d.outlineBounds.left, 2147483647.0);
    EXPECT_DOUBLE_EQ(d.outlineBounds.bottom, -2147483648.0);
}

TEST_F(RoofLayoutTest, ZeroGridSizeWithAnOutlineIsMalformed)
{
    EXPECT_THROW(Ceiling(kRect, 0), CInvalidArgument);
    EXPECT_THROW(Ceiling(kRect, -600), CInvalidArgument);
}

TEST_F(RoofLayoutTest, CeilingPolygonWithoutMappingsIsTheIndentedOutline)
{
    CRoofDesign& d = Ceiling(kRect);
    d.UpdateCeilingPolygon();
    ASSERT_EQ(d.ceilingPolygon.size(), 1u);
    EXPECT_TRUE(ClipperLib::Orientation(d.ceilingPolygon[0]));
    // Clipper coordinates are lengths times kClipperScale, so an area carries the factor twice.
    EXPECT_DOUBLE_EQ(ClipperLib::Area(d.ceilingPolygon[0]), 1800.0 * 1200 * kClipperScale * kClipperScale);
}

TEST_F(RoofLayoutTest, GridMappingInsideLeavesAHole)
{
    CRoofDesign& d = Ceiling({{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}});
    auto child = std::make_unique<CRoofDesign>(&roof, &d);
    child->outline = {{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}};
    child->columnSize = child->rowSize = 600;
    child->UpdateDerivedOutlines();
    child->UpdateGridBounds();
    // The child's own outlines, bounds and polygon are brought up to date before the parent cuts
    // it out of its ceiling.
    child->UpdateCeilingPolygon();
    d.children.push_back(std::move(child));
    d.UpdateCeilingPolygon();
    ASSERT_EQ(d.ceilingPolygon.size(), 2u);
    double area = 0;
    int holes = 0;
    for (const auto& path : d.ceilingPolygon) {
        // Clipper areas are signed and a hole counts negative, so the sum is the net area: 9e6 -
        // 1e6 = 8e6 square mm.
        area += ClipperLib::Area(path);
        holes += ClipperLib::Orientation(path) ? 0 : 1;
    }
    EXPECT_EQ(holes, 1);
    EXPECT_DOUBLE_EQ(area, 8e6 * kClipperScale * kClipperScale);
}

TEST_F(RoofLayoutTest, TileLayoutCellsAndPixels)
{
    CRoofDesign& d = Ceiling(kRect);
    CTile* t = Tile(d, 1, 0, 600, 1200);
    // Changed after AddTile, so the layout has to be run again. A quarter turn swaps the sides:
    // 600 x 1200 covers 1200 along x, from 600 to 1800, and one row.
    t->rotation = 90;
    t->LayoutTile();
    EXPECT_EQ(t->lastColumn, 2);  // 1200 along x from column 1
    EXPECT_EQ(t->lastRow, 0);
    EXPECT_DOUBLE_EQ(t->placedRect.left, 600);
    EXPECT_DOUBLE_EQ(t->placedRect.right, 1800);
    // At 0.24 px/mm the tile spans 144 to 432, and pixelRect names the last pixel inside, 431.
    // pixelBounds instead ends one past the last pixel: 2400 * 0.24 = 576.
    d.SetPixelScale(0.24);
    EXPECT_EQ(t->pixelRect.left, 144);
    EXPECT_EQ(t->pixelRect.right, 144 + 288 - 1);
    EXPECT_EQ(t->pixelRect.bottom, 143);
    EXPECT_EQ(d.pixelBounds.right, 576);
    EXPECT_EQ(d.pixelBounds.bottom, 432);
}

TEST_F(RoofLayoutTest, TilesGroupByRowInColumnOrder)
{
    // Added out of order on purpose: the groups must come out by top row, and within a row by
    // column. The span of a group is that of its tallest tile, here b with two rows, and falls
    // back to 1 once b is removed.
    CRoofDesign& d = Ceiling(kRect);
    CTile* a = Tile(d, 2, 1);
    CTile* b = Tile(d, 0, 1, 600, 1200);
    CTile* c = Tile(d, 1, 0);
    ASSERT_EQ(d.candiesSameTop.size(), 2u);
    EXPECT_EQ(d.candiesSameTop[0]->top, 0);
    EXPECT_EQ(d.candiesSameTop[1]->top, 1);
    EXPECT_EQ(d.candiesSameTop[1]->candies, (std::vector<CTile*>{b, a}));
    EXPECT_EQ(d.candiesSameTop[1]->rowSpan, 2);
    EXPECT_EQ(d.candiesSameTop[0]->candies, (std::vector<CTile*>{c}));

    // Cells (0..1, 2..2) meet only b, which starts in row 1 and reaches row 2.
    EXPECT_EQ(d.CollectTiles({0, 2, 1, 2}), (std::vector<CTile*>{b}));
    // The rectangle is left, top, right, bottom with both ends included. b also reaches row 1 but
    // lies in column 0, outside columns 1 to 2.
    EXPECT_EQ(d.CollectTiles({1, 0, 2, 1}).size(), 2u);  // c and a
    EXPECT_TRUE(d.CollectTiles({3, 0, 3, 2}).empty());

    d.RemoveTile(b);
    EXPECT_EQ(d.candiesSameTop[1]->candies, (std::vector<CTile*>{a}));
    EXPECT_EQ(d.candiesSameTop[1]->rowSpan, 1);
}

// Counts the calls a design makes for host lights. Clearing the pointer on deletion leaves the
// host without a reference to the fake light.
class CLightLinkProbe : public IHostLightLink {
public:
    void PlaceHostLight(CHost&) override { ++placed; }
    void DeleteHostLight(CHost& host) override { ++deleted; host.light = nullptr; }
    int placed = 0, deleted = 0;
};

TEST_F(RoofLayoutTest, HostOperationsReturnTheRepaintRectangle)
{
    CLightLinkProbe link;
    roof.lightLink = &link;
    CRoofDesign& d = Ceiling(kRect);
    d.SetPixelScale(0.1);
    auto h = std::make_unique<CHost>(&d, Type(300, 600));
    h->column = 1;
    h->row = 1;
    h->light = reinterpret_cast<CSolidLight*>(&link);  // only compared, never used
    CHost* host = d.AddHost(std::move(h));
    EXPECT_EQ(host->pixelRect.left, 60);
    EXPECT_EQ(host->pixelRect.right, 89);

    // The result joins the old and the new place, so one repaint erases and redraws. Across,
    // 60..89 and 120..149 give 60..149; down, 60..119 and 120..179 end at 179.
    const SIntRect moved = host->MoveByCells(1, 1);
    EXPECT_EQ(host->column, 2);
    EXPECT_EQ(host->lastRow, 2);
    EXPECT_EQ(moved.left, 60);
    EXPECT_EQ(moved.right, 149);
    EXPECT_EQ(moved.bottom, 179);
    EXPECT_EQ(link.placed, 1);

    // Turns wrap within a full circle: 270 + 90 gives 0, and 0 - 90 gives 270. At 270 the 300 x
    // 600 host lies on its side, hence the placed width of 600.
    host->rotation = 270;
    host->Turn(90);
    EXPECT_EQ(host->rotation, 0);
    host->Turn(-90);
    EXPECT_EQ(host->rotation, 270);
    EXPECT_DOUBLE_EQ(host->placedRect.Width(), 600);

    d.DeleteHost(host);
    EXPECT_EQ(link.deleted, 1);
    EXPECT_TRUE(d.hosts.empty());
}

TEST_F(RoofLayoutTest, DeletingAHostRepaintsWhereItWas)
{
    CRoofDesign& d = Ceiling(kRect);
    CCandyType* white = Type(600, 600);
    white->image.bitmap.Reset(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) *white->image.bitmap.Pixel(x, y) = 0xFFFFFFFF;
    white->image.bitsPerPixel = 24;
    auto h = std::make_unique<CHost>(&d, white);
    h->column = 1;
    h->row = 1;
    CHost* host = d.AddHost(std::move(h));
    RepaintRoofImage(d);
    // The middle of the host, shifted by pixelBounds because the image starts at that corner. It
    // is worked out before the deletion, after which host no longer points to a live object.
    const int x = (host->pixelRect.left + host->pixelRect.right) / 2 - d.pixelBounds.left;
    const int y = (host->pixelRect.top + host->pixelRect.bottom) / 2 - d.pixelBounds.top;
    const uint32_t before = d.roofImage.PixelAt(x, y) & 0xFFFFFF;
    EXPECT_EQ(before, 0xFFFFFFu);
    d.DeleteHost(host);
    // The test asks for no repaint itself, so the changed pixel shows that DeleteHost did it. The
    // mask leaves alpha out of the comparison.
    EXPECT_NE(d.roofImage.PixelAt(x, y) & 0xFFFFFF, before);
}

TEST_F(RoofLayoutTest, FreeHostsKeepTheirCorner)
{
    roof.freeLayout = true;
    CRoofDesign& d = Ceiling(kRect);
    auto h = std::make_unique<CHost>(&d, Type(300, 300));
    // With a free layout the corner is the input and the cells are derived from it: 123 + 300 =
    // 423. In the grid tests above it is the other way round.
    h->placedRect.left = 123;
    h->placedRect.top = 45;
    CHost* host = d.AddHost(std::move(h));
    EXPECT_DOUBLE_EQ(host->placedRect.right, 423);
    EXPECT_EQ(host->column, 0);  // 123..423 lies over column 0 only
    EXPECT_EQ(host->lastColumn, 0);
    EXPECT_EQ(host->lastRow, 0);
    host->MoveByOffset(10, -5);
    EXPECT_DOUBLE_EQ(host->placedRect.left, 133);
    EXPECT_DOUBLE_EQ(host->placedRect.bottom, 340);
    host->MoveByOffset(400, 0);  // 533..833: columns 0 and 1
    EXPECT_EQ(host->column, 0);
    EXPECT_EQ(host->lastColumn, 1);
}

TEST_F(RoofLayoutTest, FindHostByKeyReturnsTheLaterOne)
{
    CRoofDesign& d = Ceiling(kRect);
    CCandyType* t = Type(300, 300);
    for (int i = 0; i < 2; ++i) {
        auto h = std::make_unique<CHost>(&d, t);
        h->column = i;
        h->row = 0;
        h->key = 7;
        d.AddHost(std::move(h));
    }
    // Both hosts carry key 7; the one added last wins.
    EXPECT_EQ(d.FindHostByKey(7), d.hosts[1].get());
    EXPECT_EQ(d.FindHostByKey(8), nullptr);
}

// Columns: 0:600, 1:100 (special), 2:600, 3:600, 4:100 (special); rows: 0:600, 1:100, 2:600, 3:100.
TEST_F(RoofLayoutTest, BentFacesOfADockedGridMapping)
{
    // With the special sizes below, column lines fall at 0, 600, 700, 1300, 1900 and 2000, row
    // lines at 0, 600, 700, 1300 and 1400.
    CRoofDesign& d = Ceiling({{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}});
    d.specialColumns = {{1, 100}, {4, 100}};
    d.specialRows = {{1, 100}, {3, 100}};
    d.UpdateGridBounds();
    // One tile for each side of the region, so each face must pick up exactly its own neighbour.
    CTile* top = Tile(d, 2, 0);
    Tile(d, 2, 3);
    Tile(d, 4, 1, 300, 600);
    Tile(d, 0, 2, 600, 300);
    Tile(d, 5, 5);  // far from the region

    auto child = std::make_unique<CRoofDesign>(&roof, &d);
    child->outline = {{700, 700}, {1900, 700}, {1900, 1400}, {700, 1400}};
    child->columnSize = child->rowSize = 600;
    child->dockLeft = d.FindSpecialColumn(1);
    child->dockRight = d.FindSpecialColumn(4);
    child->dockTop = d.FindSpecialRow(1);
    child->dockBottom = d.FindSpecialRow(3);
    child->UpdateDerivedOutlines();
    child->UpdateGridBounds();
    child->UpdateCeilingPolygon();
    // The child moves into the parent's list next; the object stays where it is, so this pointer
    // remains usable.
    CRoofDesign* mapping = child.get();
    d.children.push_back(std::move(child));
    d.BuildBendDesigns();

    const CRoofDesign& topFace = *mapping->sides[SIDE_TOP];
    // 1900 - 600 = 1300. The face starts at the docked column 1, so parent indices drop by one:
    // special column 1 becomes 0 and the tile in column 2 becomes 1.
    EXPECT_EQ(topFace.outline[1].x, 1300);  // ColumnLine(4) - ColumnLine(1)
    EXPECT_EQ(topFace.outline[2].y, 200);   // bend height 0 is taken as 200
    EXPECT_EQ(topFace.rowSize, 200);
    ASSERT_EQ(topFace.specialColumns.size(), 1u);
    EXPECT_EQ(topFace.specialColumns[0].index, 0);
    ASSERT_EQ(topFace.tiles.size(), 1u);
    EXPECT_EQ(topFace.tiles[0]->column, 1);
    EXPECT_EQ(topFace.tiles[0]->type, top->type);

    const CRoofDesign& bottom = *mapping->sides[SIDE_BOTTOM];
    EXPECT_EQ(bottom.specialColumns[0].index, 2);  // mirrored: 4 - 1 - 1
    ASSERT_EQ(bottom.tiles.size(), 1u);
    // Mirrored like the special column: 4 - 1 - 2 = 1.
    EXPECT_EQ(bottom.tiles[0]->column, 1);

    const CRoofDesign& right = *mapping->sides[SIDE_RIGHT];
    // 1300 - 600 = 700. A side face runs along the parent's rows, so row 1 becomes column 0 and
    // the tile's width and height change places.
    EXPECT_EQ(right.outline[1].x, 700);  // RowLine(3) - RowLine(1)
    EXPECT_EQ(right.columnSize, 600);
    ASSERT_EQ(right.tiles.size(), 1u);
    EXPECT_EQ(right.tiles[0]->column, 0);
    EXPECT_EQ(right.tiles[0]->width, 600);  // swapped
    EXPECT_EQ(right.tiles[0]->height, 300);

    const CRoofDesign& left = *mapping->sides[SIDE_LEFT];
    ASSERT_EQ(left.tiles.size(), 1u);
    EXPECT_EQ(left.tiles[0]->column, 0);  // 3 - 2 - 1
    EXPECT_FALSE(left.ceilingPolygon.empty());
}

TEST_F(RoofLayoutTest, PixelCellRectOfPixels)
{
    CRoofDesign& d = Ceiling(kRect);
    d.SetPixelScale(0.1);
    // A cell is 60 pixels here, so pixel 59 still belongs to cell 0 and 60 opens cell 1. In the
    // other direction cells 1 to 2 cover pixels 60 to 179, last pixel included.
    const SIntRect cells = d.PixelCellRect({59, 60, 121, 179});
    EXPECT_EQ(cells.left, 0);
    EXPECT_EQ(cells.top, 1);
    EXPECT_EQ(cells.right, 2);
    EXPECT_EQ(cells.bottom, 2);
    const SIntRect px = d.CellsToPixelRect({1, 1, 2, 2});
    EXPECT_EQ(px.left, 60);
    EXPECT_EQ(px.right, 179);
}

}  // namespace
