// What a design may ask for: designs beyond a limit are refused by the reader with a message
// naming the limit, before anything is built; designs at the limits and large but sound ceilings
// are read, the latter within the mesh and image budgets.
#include <cmath>
#include <string>
#include "CRoof.h"
#include "CWall.h"
#include "CFlatFacility.h"
#include "DesignFixture.h"
#include "DesignLimits.h"
#include "DesignWriter.h"
#include "InvalidArgument.h"
#include "RoofImagePainter.h"
#include "SiblingMappings.h"

namespace {

using namespace DesignLimits;

// Builds designs as XML text with small string helpers, reads them through the fixture and checks
// either the refusal message or the fields of the resulting design. The texts refer to rows the
// fixture pours, such as panel 101, appliance 301, door 2201 and wall tile 2301, so those keys
// must stay in step with it. Sizes and counts come mostly from the DesignLimits constants, while
// the expected messages spell the limits out, so changing a limit means changing both.
class DesignLimitsTest : public DesignTest {};

// Makes a rectangle with one corner at the origin on a 600 grid. The attributes go into the root
// element and extra becomes its content. std::to_string writes a double with six decimals, so 4800
// reaches the reader as 4800.000000.
std::string RoomOf(double w, double h, const std::string& extra = "", const std::string& attributes = "")
{
    const std::string W = std::to_string(w), H = std::to_string(h);
    return "<d _ag=\"600\" _af=\"600\" _am=\"0,0 " + W + ",0 " + W + "," + H + " 0," + H + "\" " + attributes + ">" +
           extra + "</d>";
}

// The default outline matches RoomOf(4800, 3600). A caller with another room size passes its own
// outline, as the 100 m case does.
std::string RoomData(const std::string& walls, const std::string& outline = "0,0 4800,0 4800,3600 0,3600")
{
    return "<_dg _am=\"" + outline + "\">" + DesignTest::ViewState() + "<_dh>" + walls + "</_dh></_dg>";
}

// Offset and height are taken as text, so that values such as nan, inf and 1e38 reach the reader
// exactly as written.
std::string Band(const std::string& offset, const std::string& height)
{
    return "<_cp _cq=\"0\"><_cr><wallPart visible=\"true\" _ci=\"" + offset + "\" _cj=\"" + height +
           "\" _ck=\"2301\"/></_cr></_cp>";
}

// Reserves the whole length first because some results are large: 2097152 copies of an
// eight-character point make 16 MiB.
std::string Repeat(const std::string& piece, size_t count)
{
    std::string out;
    out.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i) out += piece;
    return out;
}

// Spreads the points evenly on a circle of radius 4000 around (5000, 5000), so coordinates stay
// between 1000 and 9000. Even 4096 points lie about 6 mm apart and remain distinct at six
// decimals.
std::string CircleOutline(size_t points)
{
    std::string out;
    for (size_t i = 0; i < points; ++i) {
        const double a = 2 * M_PI * static_cast<double>(i) / static_cast<double>(points);
        out += std::to_string(5000 + 4000 * std::cos(a)) + "," + std::to_string(5000 + 4000 * std::sin(a)) + " ";
    }
    return out;
}

// Puts one panel in each of the columns 1 to panels of row 0 and gives every mapping the same
// outline and dock. With 1000 mappings and 500 panels the total is 500 + 1000 * 500 = 500500,
// although only 500 panels are written in the text.
std::string OverlappingMappingsAlongPanels(int mappings, int panels)
{
    std::string tiles = "<_an>";
    for (int c = 1; c <= panels; ++c) tiles += "<t _ar=\"101\" _at=\"" + std::to_string(c) + "\" _au=\"0\"/>";
    tiles += "</_an>";
    const std::string right = std::to_string(panels + 1);
    std::string children = "<children>";
    for (int i = 0; i < mappings; ++i)
        children += "<m _ag=\"100\" _af=\"100\" _am=\"100,100 5000,100 5000,200 100,200\" dock=\"1," + right + ",1,2\"/>";
    children += "</children>";
    return "<d _ag=\"100\" _af=\"100\" specialGridCols=\"1,100 " + right + ",100\" specialGridRows=\"1,100 2,100\" _am=\"0,0 " +
           std::to_string((panels + 2) * 100) + ",0 " + std::to_string((panels + 2) * 100) + ",300 0,300\">" + tiles +
           children + "</d>";
}

TEST_F(DesignLimitsTest, DesignsBeyondALimitAreRefusedNamingIt)
{
    const std::string panel = "<t _ar=\"101\"/>";
    const std::string lamp = "<h _b3=\"301\"/>";
    // Each message is a fragment searched for anywhere in the error text, so a row may give just
    // its beginning. The 1e38 case expects 9.99999968e+37, which is that number rounded to single
    // precision.
    const struct {
        std::string xml;
        const char* message;
    } cases[] = {
        {RoomOf(4800, 3600, RoomData(Band("0", "1e38"))), "band height wallPart/_cj 9.99999968e+37 mm is beyond the limit of 200000 mm"},
        {RoomOf(4800, 3600, RoomData(Band("0", "inf"))), "band height wallPart/_cj inf mm is beyond the limit of 200000 mm"},
        {RoomOf(4800, 3600, RoomData(Band("nan", "100"))), "band offset wallPart/_ci"},
        {RoomOf(10000000, 4000), "ceiling outline _am width 10000000 mm is beyond the limit of 200000 mm"},
        {RoomOf(4000, 200001), "ceiling outline _am height"},
        {"<d _ag=\"600\" _af=\"600\" _am=\"5000000,0 5004000,0 5004000,3000\"/>", "ceiling outline _am x 5000000 mm is beyond the limit of 1000000 mm"},
        {"<d _ag=\"600\" _af=\"600\" _am=\"" + CircleOutline(kMaxOutlinePoints + 1) + "\"/>",
         "points of ceiling outline _am: 4097 is beyond the limit of 4096"},
        {"<d _ag=\"600\" _af=\"600\" _am=\"" + Repeat("100,100 ", 2u << 20) + "\"/>",
         "points of ceiling outline _am: 2097152 is beyond the limit of 4096"},
        {"<d _ag=\"20\" _af=\"600\" _am=\"0,0 100000,0 100000,3000 0,3000\"/>", "grid columns of a ceiling outline: 5000 is beyond the limit of 4096"},
        {"<d _ag=\"300000\" _af=\"600\" _am=\"0,0 4800,0 4800,3600\"/>", "grid cell width _ag 300000 mm"},
        {RoomOf(4800, 3600, "", "specialGridCols=\"" + Repeat("1,10 ", kMaxSpecialCells + 1) + "\""), "entries of specialGridCols: 4097"},
        {RoomOf(4800, 3600, "", "specialGridRows=\"3,-10\""), "specialGridRows: cell 3 has a negative size"},
        {RoomOf(4800, 3600, "", "realGridOffset=\"1e9,0\""), "grid origin realGridOffset x"},
        {RoomOf(4800, 3600, "", "hoist=\"0\" bendHeight=\"1e30\""), "grid mapping bendHeight"},
        {RoomOf(4800, 3600, "<_an><t _ar=\"101\" _me=\"1000000\" _mf=\"600\"/></_an>"), "panel width 1000000 mm"},
        {RoomOf(4800, 3600, "<_an>" + Repeat(panel, kMaxPanels + 1) + "</_an>"), "panels of the ceiling: 250001 is beyond the limit of 250000"},
        {RoomOf(4800, 3600, "<_ao>" + Repeat(lamp, kMaxAppliances + 1) + "</_ao>"), "appliances of the ceiling: 10001"},
        {RoomOf(4800, 3600, "<_ao><h _b3=\"301\" _b4=\"inf\" _b5=\"0\"/></_ao>"), "appliance position _b4"},
        {SiblingMappings(static_cast<int>(kMaxGridMappings) + 1), "grid mappings of the ceiling: 1025 is beyond the limit of 1024"},
        // A thousand grid mappings over one region, along a row of 500 panels: every mapping
        // would copy the row onto its top face.
        {OverlappingMappingsAlongPanels(1000, 500), "panels of the ceiling, with their copies on bent faces: 500500"},
        {RoomOf(4800, 3600, RoomData("<_cp _cq=\"0\"><_cr>" + Repeat("<wallPart _ck=\"2301\"/>", kMaxBandsPerWall + 1) + "</_cr></_cp>")),
         "bands of a wall: 65"},
        {RoomOf(4800, 3600, RoomData("<_cp _cq=\"0\"><_cs>" + Repeat("<_cm _ck=\"2201\" _cn=\"0,0\"/>", kMaxOpeningsPerWall + 1) +
                                     "</_cs></_cp>")),
         "doors and windows of a wall: 257"},
        // Four walls of 100 m (the first read, three cloned from it), each with a band of 100 m:
        // 4 * 500 * 500 pieces.
        {RoomOf(100000, 100000, RoomData(Band("0", "100000"), "0,0 100000,0 100000,100000 0,100000")),
         "the wall bands make 1000000 pieces of 200 x 200 mm, beyond the limit of 262144"},
    };
    // A case that is wrongly accepted or has the wrong message is recorded and the loop goes on,
    // so one run reports all such rows. The failure text is cut to 200 characters because some
    // documents are megabytes long.
    for (const auto& c : cases) {
        try {
            Read(c.xml);
            ADD_FAILURE() << "no error for " << c.xml.substr(0, 200);
        } catch (const CInvalidArgument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(DesignLimitsTest, DesignsAtTheLimitsAreRead)
{
    // Every outline point starts one wall, so the wall count equals the point count.
    auto round = Read("<d _ag=\"600\" _af=\"600\" _am=\"" + CircleOutline(kMaxOutlinePoints) + "\"/>");
    EXPECT_EQ(round->TopDesign()->outline.size(), kMaxOutlinePoints);
    EXPECT_EQ(round->walls.size(), kMaxOutlinePoints);

    auto mappings = Read(SiblingMappings(static_cast<int>(kMaxGridMappings)));
    const CRoofDesign& top = *mappings->TopDesign();
    ASSERT_EQ(top.children.size(), kMaxGridMappings);
    EXPECT_EQ(top.ceilingPolygon.size(), kMaxGridMappings + 1);  // the room and one hole each
    for (const auto& m : top.children)
        for (const auto& side : m->sides) ASSERT_TRUE(side);

    auto wide = Read(RoomOf(kMaxExtent, kMaxExtent));
    // 200000 / 600 is 333.3, and the partly covered last column counts too, which gives 334.
    EXPECT_EQ(wide->TopDesign()->columnCount, 334);
}

// A room the reader accepts just inside the document limit is written back so that the reader
// accepts it again: every number in its shortest form, none longer than the text it came from.
TEST_F(DesignLimitsTest, ARoomAtTheDocumentLimitIsReadAgainAfterItIsWritten)
{
    const std::string outline = CircleOutline(kMaxOutlinePoints);
    // 999999.0625 is a whole number plus 1/16 and fits exactly into a float as well as a double,
    // so the equality checks at the end need no tolerance.
    const std::string openings =
        Repeat("<_cm _ck=\"2201\" _cn=\"999999.0625,999999.0625\" _co=\"900,2100\"/>", kMaxOpeningsPerWall);
    std::string walls;
    // 4096 walls with 256 openings of 62 characters each make about 65 million characters, nearly
    // all of the document.
    for (size_t w = 0; w < kMaxOutlinePoints; ++w)
        walls += "<_cp _cq=\"" + std::to_string(w) + "\"><_cr/><_cs>" + openings + "</_cs></_cp>";
    const std::string head = "<d _ag=\"600\" _af=\"600\" _am=\"" + outline + "\">";
    const std::string document = head + RoomData(walls, outline) + "</d>";
    walls.clear();
    ASSERT_LE(document.size(), kMaxDocumentChars);
    // Keeps the test meaningful: if the limit grew or the openings became shorter, the document
    // would no longer be near the limit and the checks below would prove little.
    ASSERT_GT(document.size(), kMaxDocumentChars / 100 * 95);

    std::string again;
    {
        // The inner scope destroys the first design before the text is read again, so the two
        // large designs are never held at the same time.
        auto design = Read(document);
        // The writer's text goes inside the root element, so the same head and closing tag are put
        // around it again.
        again = head + WriteDesignUtf8(*design) + "</d>";
    }
    EXPECT_LE(again.size(), kMaxDocumentChars);
    auto reread = Read(again);
    ASSERT_EQ(reread->walls.size(), kMaxOutlinePoints);
    // The last opening of the last wall is checked because a text cut short anywhere would lose it
    // first.
    const CWall& last = *reread->walls.back();
    ASSERT_EQ(last.flatFacilities.size(), kMaxOpeningsPerWall);
    EXPECT_EQ(last.flatFacilities.back()->x, 999999.0625);
    EXPECT_EQ(last.flatFacilities.back()->y, 999999.0625);
}

TEST_F(DesignLimitsTest, LargeCeilingsKeepTheirNodesWithinTheBudgets)
{
    auto room = Read(RoomOf(4800, 3600));
    EXPECT_EQ(room->roof->meshCellSize, 50);
    EXPECT_EQ(room->roof->imageScaleFactor, 1);

    // A 100 m hall: 4 million cells of 50 mm would be 2 GB of mesh.
    auto hall = Read(RoomOf(100000, 100000));
    const double cell = hall->roof->meshCellSize;
    EXPECT_GT(cell, 50);
    // Counts cells the way a mesh needs them, with a partly covered cell at the edge taking a
    // whole one.
    EXPECT_LE(std::ceil(100000 / cell) * std::ceil(100000 / cell), kCeilingMeshCellBudget);
    // Cells a tenth finer would number about 1.21 times as many. If even those filled less than
    // half the budget, the chosen size would be needlessly coarse.
    EXPECT_GT(std::ceil(100000 / cell * 1.1) * std::ceil(100000 / cell * 1.1), kCeilingMeshCellBudget * 0.5)
        << "not coarser than needed";
    EXPECT_EQ(hall->roof->imageScaleFactor, 1);  // one image of 1024 pixels

    // A thousand coffers of 600 mm: their images and faces together stay within the pixel budget.
    auto coffers = Read(SiblingMappings(1000));
    EXPECT_LT(coffers->roof->imageScaleFactor, 1);
    double pixels = 0;
    // A std::function is used because the lambda calls itself for side faces and child mappings.
    // The image is made before its size is added, and faces that are not there are skipped.
    std::function<void(CRoofDesign&)> paint = [&](CRoofDesign& d) {
        MakeRoofImage(d);
        pixels += static_cast<double>(d.roofImage.Width()) * d.roofImage.Height();
        for (auto& side : d.sides)
            if (side) paint(*side);
        for (auto& child : d.children) paint(*child);
    };
    paint(*coffers->TopDesign());
    EXPECT_LE(pixels, kCeilingImagePixelBudget);
    // The lower bound catches a scale that meets the budget only by making the images far too
    // small.
    EXPECT_GT(pixels, kCeilingImagePixelBudget * 0.5);
}

TEST_F(DesignLimitsTest, DuplicateSpecialIndicesKeepTheFirstEntry)
{
    // Each entry is an index and a size. Columns 2 and 4 keep 100 and 900, their first sizes, and
    // come out sorted by index although 4 is written first; row 1 keeps 200.
    auto d = Read(RoomOf(4800, 3600, "", "specialGridCols=\"4,900 2,100 2,900 4,300\" specialGridRows=\"1,200 1,50\""));
    CRoofDesign& top = *d->TopDesign();
    ASSERT_EQ(top.specialColumns.size(), 2u);
    EXPECT_EQ(top.specialColumns[0].index, 2);
    EXPECT_EQ(top.specialColumns[0].size, 100);
    EXPECT_EQ(top.specialColumns[1].size, 900);
    ASSERT_EQ(top.specialRows.size(), 1u);
    EXPECT_EQ(top.specialRows[0].size, 200);

    // Cells and grid lines agree, in design units and in pixels.
    MakeRoofImage(top);
    for (int i = 0; i < 8; ++i) {
        const double line = static_cast<double>(top.ColumnLine(i));
        EXPECT_EQ(top.ColumnAt(line).index, i);
        EXPECT_EQ(top.ColumnAt(line).offset, 0);
        EXPECT_EQ(top.ColumnAt(line - 0.5).index, i - 1);
        // The line is rounded to a whole pixel first, and the pixel lookup must put the cell's
        // start on that same pixel, or painted cells and grid lines would drift apart.
        const int pixel = Nearest(top.pixelScaleX * line);
        EXPECT_EQ(top.PixelColumnAt(pixel).index, i) << "line " << i;
        EXPECT_EQ(top.PixelColumnAt(pixel).offset, 0);
        const double row = static_cast<double>(top.RowLine(i));
        EXPECT_EQ(top.RowAt(row).index, i);
        EXPECT_EQ(top.PixelRowAt(Nearest(top.pixelScaleY * row)).index, i);
    }
    EXPECT_EQ(top.ColumnLine(3) - top.ColumnLine(2), 100);
}

TEST_F(DesignLimitsTest, StripCeilingHostGivenByItsCellLiesAtThatCell)
{
    // The first host gives only a cell and the second only a position, so both ways of placing one
    // are read in the same ceiling.
    auto d = Read(RoomOf(4800, 3600, "<_ao><h _b3=\"301\" _at=\"2\" _au=\"3\"/><h _b3=\"301\" _b4=\"150\" _b5=\"75\"/></_ao>",
                         "_ah=\"true\""));
    const CRoofDesign& top = *d->TopDesign();
    ASSERT_EQ(top.hosts.size(), 2u);
    const CHost& byCell = *top.hosts[0];
    EXPECT_TRUE(byCell.IsPlacedFreely());
    // Column 2 and row 3 on the 600 grid give 2 * 600 = 1200 and 3 * 600 = 1800. The appliance is
    // 300 wide, so its right edge is 1500 and not the end of the cell at 1800.
    EXPECT_DOUBLE_EQ(byCell.placedRect.left, 1200);
    EXPECT_DOUBLE_EQ(byCell.placedRect.top, 1800);
    EXPECT_DOUBLE_EQ(byCell.placedRect.right, 1500);
    // The cell is kept next to the rectangle worked out from it.
    EXPECT_EQ(byCell.column, 2);
    EXPECT_EQ(byCell.row, 3);
    EXPECT_DOUBLE_EQ(top.hosts[1]->placedRect.left, 150);
}

}  // namespace
