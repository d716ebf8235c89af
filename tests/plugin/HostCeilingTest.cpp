// The sample host's ceiling kept from the callbacks: each of the ceiling callbacks applied
// to the ceiling elements of a design document, as the working copy is written afterwards.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <string>
#include "HostCeiling.h"

namespace {

class HostCeiling : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string xml =
            "<design _ag=\"300\" _af=\"300\" _am=\"0,0 3000,0 3000,3000 0,3000\">"
            "<_an><_aq _ar=\"101\" _as=\"0\" _at=\"1\" _au=\"1\"/><_aq _ar=\"103\" _as=\"0\" _at=\"3\" _au=\"0\"/>"
            "<_aq _ar=\"101\" _as=\"0\" _at=\"8\" _au=\"8\"/></_an>"
            "<_ao><_ap _b3=\"301\" _as=\"0\" _at=\"4\" _au=\"3\" _df=\"1\"/>"
            "<_ap _b3=\"302\" _as=\"0\" _b4=\"600.5\" _b5=\"900\" _df=\"2\"/></_ao></design>";
        doc = xmlReadMemory(xml.data(), int(xml.size()), "design.xml", "UTF-8", 0);
        ASSERT_NE(doc, nullptr);
        HostCeilingNoteCandy(101, 300, 300, 0);
        HostCeilingNoteCandy(103, 300, 600, 0);  // one column, two rows
        HostCeilingNoteCandy(302, 300, 600, 1);
        HostCeilingBegin(doc);
    }
    void TearDown() override {
        HostCeilingEnd();
        HostCeilingForgetCandies();
        xmlFreeDoc(doc);
    }
    std::string Query(const char* xpath) {
        xmlXPathContextPtr context = xmlXPathNewContext(doc);
        xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST xpath, context);
        xmlChar* text = xmlXPathCastToString(result);
        std::string value = reinterpret_cast<const char*>(text);
        xmlFree(text);
        xmlXPathFreeObject(result);
        xmlXPathFreeContext(context);
        return value;
    }

    xmlDocPtr doc = nullptr;
    char note[160] = {};
};

TEST_F(HostCeiling, MoveHostMovesCellsOrMillimetres) {
    EXPECT_EQ(HostCeilingMoveHost(1, 2, -1, note, sizeof note), 0);
    EXPECT_EQ(Query("string(/design/_ao/_ap[@_df='1']/@_at)"), "6");
    EXPECT_EQ(Query("string(/design/_ao/_ap[@_df='1']/@_au)"), "2");
    EXPECT_EQ(HostCeilingMoveHost(2, 99.5, -100, note, sizeof note), 0);
    EXPECT_EQ(Query("string(/design/_ao/_ap[@_df='2']/@_b4)"), "700");
    EXPECT_EQ(Query("string(/design/_ao/_ap[@_df='2']/@_b5)"), "800");
    EXPECT_EQ(Query("count(/design/_ao/_ap[@_df='2']/@_at)"), "0");
    // An element the host does not know is left alone and kept.
    EXPECT_EQ(HostCeilingMoveHost(77, 1, 1, note, sizeof note), 0);
}

TEST_F(HostCeiling, AddRotateAndDeleteHosts) {
    HostCeilingAddHost(50001, 301, 7, 2, 90, note, sizeof note);
    EXPECT_EQ(Query("string(/design/_ao/_ap[@_df='50001']/@_at)"), "7");
    EXPECT_EQ(Query("string(/design/_ao/_ap[@_df='50001']/@_as)"), "90");
    HostCeilingAddHost(50002, 302, 1234.5, 10, 0, note, sizeof note);  // placed freely
    EXPECT_EQ(Query("string(/design/_ao/_ap[@_df='50002']/@_b4)"), "1234.5");
    HostCeilingRotateHost(50001, 270, note, sizeof note);
    EXPECT_EQ(Query("string(/design/_ao/_ap[@_df='50001']/@_as)"), "0");
    HostCeilingRotateHost(1, 90, note, sizeof note);
    EXPECT_EQ(Query("string(/design/_ao/_ap[@_df='1']/@_as)"), "90");
    HostCeilingDeleteHost(1, note, sizeof note);
    EXPECT_EQ(Query("count(/design/_ao/_ap[@_df='1'])"), "0");
    EXPECT_EQ(Query("count(/design/_ao/_ap)"), "3");
}

TEST_F(HostCeiling, PlaceTilesReplacesThePanelsUnderTheBlock) {
    // Columns 2..3, rows 1..2: the tall panel at (3, 0) reaches row 1 and goes, as does nothing
    // else; (1, 1) lies left of the block and stays.
    HostCeilingPlaceTiles(106, 0, "2,3,2,2,3,3", "1,2,1,1,2,2", note, sizeof note);
    EXPECT_EQ(Query("count(/design/_an/_aq[@_ar='103'])"), "0");
    EXPECT_EQ(Query("count(/design/_an/_aq[@_ar='101'])"), "2");
    EXPECT_EQ(Query("count(/design/_an/_aq[@_ar='106'])"), "4");
    EXPECT_EQ(Query("count(/design/_an/_aq[@_ar='106' and @_at='3' and @_au='2'])"), "1");
    // Unreadable texts change nothing.
    HostCeilingPlaceTiles(106, 0, "2,x", "1,1,1,1", note, sizeof note);
    HostCeilingPlaceTiles(106, 0, "2,3,2", "1,1,1,1", note, sizeof note);
    EXPECT_EQ(Query("count(/design/_an/_aq)"), "6");
}

TEST_F(HostCeiling, RemoveTilesEmptiesTheBlock) {
    struct {
        const char* what;
        const char *columns, *rows;
        const char* left;  // panels left, by their candy keys in file order
    } cases[] = {
        {"the tall panel reaching into row 1 goes with (1, 1)", "1,3", "1,1", "101"},
        {"pairs after the block are ignored", "8,8,8,8", "8,8,8,8", "101103"},
        {"a block over no panel removes nothing", "5,6", "5,6", "101103101"},
        {"an unreadable block is ignored", "1,x", "1,1", "101103101"},
        {"one number is no block", "1", "1", "101103101"},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        HostCeilingRemoveTiles(c.columns, c.rows, note, sizeof note);
        std::string left;
        const std::string count = Query("count(/design/_an/_aq)");
        for (int i = 1; i <= std::stoi(count); ++i)
            left += Query(("string(/design/_an/_aq[" + std::to_string(i) + "]/@_ar)").c_str());
        EXPECT_EQ(left, c.left) << c.what;
    }
}

TEST_F(HostCeiling, WithoutADesignNothingChanges) {
    HostCeilingEnd();
    EXPECT_EQ(HostCeilingMoveHost(1, 2, 0, note, sizeof note), 0);
    HostCeilingPlaceTiles(106, 0, "2,3,2,2,3,3", "1,2,1,1,2,2", note, sizeof note);
    HostCeilingRemoveTiles("0,9", "0,9", note, sizeof note);
    HostCeilingBegin(doc);
    EXPECT_EQ(Query("string(/design/_ao/_ap[@_df='1']/@_at)"), "4");
    EXPECT_EQ(Query("count(/design/_an/_aq)"), "3");
}

}  // namespace

// A ceiling whose outline starts left of and above the grid origin: the plug-in reports cells
// plus the first column and row and free points plus the aligned left and top; the file counts
// from them.
TEST(HostCeilingFrame, ReportedNumbersAreTurnedIntoTheFilesFrame) {
    const std::string xml =
        "<design _ag=\"300\" _af=\"300\" _am=\"-650,-300 2400,-300 2400,2400 -650,2400\"><_an/><_ao/></design>";
    xmlDocPtr doc = xmlReadMemory(xml.data(), int(xml.size()), "design.xml", "UTF-8", 0);
    ASSERT_NE(doc, nullptr);
    HostCeilingNoteCandy(101, 300, 300, 0);
    HostCeilingNoteCandy(302, 300, 300, 1);
    HostCeilingBegin(doc);
    char note[160] = {};
    // First column -3 (aligned left -900), first row -1 (aligned top -300): grid cell (2, 1) is
    // the file's (5, 2) and is reported as (-1, 0); plan point (100, 200) is the file's
    // (1000, 500) and is reported as (-800, -100).
    HostCeilingAddHost(1, 301, -1, 0, 0, note, sizeof note);
    HostCeilingAddHost(2, 302, -800, -100, 0, note, sizeof note);
    HostCeilingPlaceTiles(101, 0, "-1,-1,-1,-1", "0,0,0,0", note, sizeof note);
    HostCeilingEnd();
    HostCeilingForgetCandies();
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpMemory(doc, &text, &size);
    const std::string out(reinterpret_cast<const char*>(text), size);
    xmlFree(text);
    xmlFreeDoc(doc);
    EXPECT_NE(out.find("_b3=\"301\" _as=\"0\" _at=\"5\" _au=\"2\""), std::string::npos) << out;
    EXPECT_NE(out.find("_b3=\"302\" _as=\"0\" _b4=\"1000\" _b5=\"500\""), std::string::npos) << out;
    EXPECT_NE(out.find("_ar=\"101\" _as=\"0\" _at=\"5\" _au=\"2\""), std::string::npos) << out;
}
