// The sample designs against the sample catalog (its rows poured as the sample host pours them,
// without the picture bytes): each one reads, and its ceiling is covered by panels.
#include <dirent.h>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>
#include "CCatalog.h"
#include "DesignReader.h"
#include "DesignWriter.h"
#include <gtest/gtest.h>

namespace {

// Splits a catalog row at each | and trims the parts. An empty part stays in the list, so that
// later fields keep their index: "candy | 101 || x" gives four fields, the third one empty.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '|')) {
        // The \r is stripped at the end only, where CRLF line ends leave it. A field of nothing
        // but blanks has no first character, and substr would throw on npos.
        const size_t a = field.find_first_not_of(" \t"), b = field.find_last_not_of(" \t\r");
        fields.push_back(a == std::string::npos ? "" : field.substr(a, b - a + 1));
    }
    return fields;
}

void PourSampleCatalog()
{
    CCatalog& c = TheCatalog();
    c.CandyBegin();
    c.FacilityBegin();
    std::vector<std::string> files;
    // A directory that can't be opened leaves the list empty and the catalog without rows.
    if (DIR* dir = opendir(SV_SAMPLES_DIR "/catalog")) {
        while (dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".cat") == 0) files.push_back(name);
        }
        closedir(dir);
    }
    // readdir returns names in no fixed order; sorting makes the rows arrive in the same order on
    // every machine.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        std::ifstream in(std::string(SV_SAMPLES_DIR "/catalog/") + file);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            const std::vector<std::string> f = Fields(line);
            // Both at and stoi throw, so a row with too few fields, or with text where a number
            // should start, fails the test instead of pouring a wrong value.
            auto i = [&](size_t k) { return std::stoi(f.at(k)); };
            // The first field picks the row's kind, and a row of another kind is passed over. Null
            // pointers replace the data columns that are not read: field 10 of a candy row, and
            // fields 6, 9, 11 and 14 of a model row. In field 2 of a facilitycategory row, - means
            // 0.
            if (f[0] == "candycategory")
                c.candyCategories.push_back(std::make_unique<CCandyCategory>(i(1), f[2], i(3)));
            else if (f[0] == "candy")
                c.candyTypes.push_back(std::make_unique<CCandyType>(i(1), f[2], i(3), i(4), i(5), i(6), i(7), i(8) != 0,
                                                                    i(9) != 0, nullptr, 0, i(11) != 0));
            else if (f[0] == "facilitykind")
                c.facilityKinds.push_back(std::make_unique<CFacilityKind>(i(1), f[2]));
            else if (f[0] == "facilitycategory")
                c.facilityCategories.push_back(
                    std::make_unique<CFacilityCategory>(i(1), f[2] == "-" ? 0 : i(2), f[3]));
            else if (f[0] == "model")
                c.facilityModels.push_back(std::make_unique<CFacilityModel>(
                    i(1), f[2], i(3), i(4), i(5), nullptr, 0, i(7), i(8), nullptr, 0, std::stod(f[10]), nullptr,
                    std::stod(f[12]), std::stod(f[13]), nullptr, i(15) != 0));
            else if (f[0] == "facility")
                c.facilityTypes.push_back(std::make_unique<CFacilityType>(i(1), f[2], i(3), i(4), i(5)));
        }
    }
    c.CandyPost();
    c.FacilityPost();
}

// A file that can't be opened gives an empty string; nothing is reported here.
std::string ReadFile(const std::string& name)
{
    std::ifstream in(std::string(SV_SAMPLES_DIR "/designs/") + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Cells of the ceiling's cell rectangle whose centre lies inside the outline and that neither a
// panel nor an appliance covers.
int UncoveredCells(const CRoofDesign& d)
{
    // Cells are (column, row) pairs and the ranges include both ends, so a panel with column 2 and
    // lastColumn 3 covers two columns. The set absorbs overlaps.
    std::set<std::pair<int, int>> covered;
    for (const auto& t : d.tiles)
        for (int c = t->column; c <= t->lastColumn; ++c)
            for (int r = t->row; r <= t->lastRow; ++r) covered.insert({c, r});
    for (const auto& h : d.hosts)
        for (int c = h->column; c <= h->lastColumn; ++c)
            for (int r = h->row; r <= h->lastRow; ++r) covered.insert({c, r});
    ClipperLib::Path outline;
    for (const RPoint& p : d.gridOutline) outline.push_back({ClipperLib::cInt(p.x), ClipperLib::cInt(p.y)});
    int uncovered = 0;
    for (int c = d.cellRect.left; c <= d.cellRect.right; ++c)
        for (int r = d.cellRect.top; r <= d.cellRect.bottom; ++r) {
            // The centre comes from the design's own grid lines, so columns of special width work
            // too: lines at 600 and 700 give 650.
            const ClipperLib::IntPoint centre{ClipperLib::cInt((d.ColumnLine(c) + d.ColumnLine(c + 1)) / 2),
                                              ClipperLib::cInt((d.RowLine(r) + d.RowLine(r + 1)) / 2)};
            // PointInPolygon returns 1 inside, 0 outside and -1 on the edge, so a cell with its
            // centre exactly on the outline does not count.
            if (ClipperLib::PointInPolygon(centre, outline) == 1 && !covered.count({c, r})) ++uncovered;
        }
    return uncovered;
}

class SampleDesignsTest : public testing::Test {
protected:
    void SetUp() override { PourSampleCatalog(); }
    void TearDown() override
    {
        // Runs after the test body, whose local design is gone by then; the catalog is cleared
        // last.
        ReleaseDesignResults();
        TheCatalog().CandyClear();
        TheCatalog().FacilityClear();
    }
};

TEST_F(SampleDesignsTest, PlainRoomIsTheDefaultRoom)
{
    auto d = ReadDesignUtf8(ReadFile("plain.xml"));
    EXPECT_EQ(d->walls.size(), 4u);
    EXPECT_FALSE(d->viewState);
    EXPECT_EQ(d->TopDesign()->hosts.size(), 2u);
    EXPECT_EQ(UncoveredCells(*d->TopDesign()), 0);
}

TEST_F(SampleDesignsTest, FurnishedRoom)
{
    auto d = ReadDesignUtf8(ReadFile("furnished.xml"));
    ASSERT_EQ(d->walls.size(), 4u);
    for (const auto& w : d->walls) EXPECT_EQ(w->parts.size(), 3u);
    EXPECT_EQ(d->walls[0]->flatFacilities.size(), 1u);
    EXPECT_EQ(d->walls[1]->flatFacilities.size(), 1u);
    ASSERT_EQ(d->facilities.size(), 3u);
    EXPECT_EQ(d->walls[2]->facilities.size(), 1u);
    ASSERT_EQ(d->lights.size(), 2u);
    EXPECT_TRUE(d->lights[0]->host);
    EXPECT_EQ(d->defaultLights.size(), 1u);
    ASSERT_TRUE(d->viewState);
    EXPECT_EQ(d->viewState->workMode, 2);
    EXPECT_EQ(UncoveredCells(*d->TopDesign()), 0);
    // Position 0 means that the output opens with the _dg element, without a design element around
    // it.
    EXPECT_EQ(WriteDesignUtf8(*d).find("<_dg "), 0u);
}

TEST_F(SampleDesignsTest, LShapedRoomHasSixWalls)
{
    auto d = ReadDesignUtf8(ReadFile("lshaped.xml"));
    EXPECT_EQ(d->walls.size(), 6u);
    // The cell rectangle also spans the notch of the L. The cells there have their centres outside
    // the outline, so they don't count as uncovered.
    EXPECT_EQ(UncoveredCells(*d->TopDesign()), 0);
}

TEST_F(SampleDesignsTest, GridMappingWithPanelsOnItsBentFaces)
{
    auto d = ReadDesignUtf8(ReadFile("gridmapping.xml"));
    const CRoofDesign& top = *d->TopDesign();
    ASSERT_EQ(top.children.size(), 1u);
    const CRoofDesign& m = *top.children[0];
    EXPECT_TRUE(m.dockLeft && m.dockRight && m.dockTop && m.dockBottom);
    for (const auto& side : m.sides) {
        ASSERT_TRUE(side);
        EXPECT_EQ(side->tiles.size(), side == m.sides[SIDE_TOP] || side == m.sides[SIDE_BOTTOM] ? 4u : 3u);
    }
    EXPECT_EQ(top.hosts.size(), 4u);
    EXPECT_EQ(m.hosts.size(), 1u);
    EXPECT_EQ(top.ceilingPolygon.size(), 2u);  // the room with the mapping's hole
    // Checks the mapping against its own outline and cell rectangle, apart from the ceiling around
    // it.
    EXPECT_EQ(UncoveredCells(m), 0);
}

}  // namespace
