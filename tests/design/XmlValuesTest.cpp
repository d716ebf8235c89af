// The value forms of the design XML.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include "InvalidArgument.h"
#include "XmlValues.h"

using namespace XmlValues;

namespace {

// Checks the readers and writers of XML attribute text, mostly through tables of input and
// expected value. The readers differ in what they do with text that does not fit: single values
// give back the caller's fallback, fixed-size lists and points throw, and loose lists take what
// they can. The writers are checked for their exact text and then by feeding that text to the
// matching reader, so a change to a number format has to be made with both sides in mind.
TEST(XmlValuesTest, Bools)
{
    // The four accepted spellings carry a fallback opposite to the expected value, so returning
    // the fallback by mistake fails. Mixed case is not accepted: "True" gives back whichever
    // fallback was passed.
    const struct {
        const char* text;
        bool fallback, value;
    } cases[] = {{"true", false, true},  {"TRUE", false, true},   {"false", true, false}, {"FALSE", true, false},
                 {"True", false, false}, {"True", true, true},    {"", true, true},       {nullptr, false, false},
                 {"1", false, false},    {" true", false, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadBool(c.text, c.fallback), c.value) << (c.text ? c.text : "(missing)");
}

TEST(XmlValuesTest, IntsReadLikeScanfPercentI)
{
    // The prefix picks the base, so "010" is octal 8 and "0x1F" is 31. Reading stops at the first
    // character that does not fit: "7abc" gives 7, and "08" gives 0 because 8 is no octal digit.
    // Too large a number ends at the int maximum.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"010", 8}, {"0x1F", 31}, {"-12", -12}, {" 42", 42}, {"7abc", 7},  {"abc", -1},
                 {"", -1},   {nullptr, -1}, {"08", 0},   {"+5", 5},   {"99999999999", 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(ReadInt(c.text, -1), c.value) << (c.text ? c.text : "(missing)");
}

TEST(XmlValuesTest, RealsKeepOnlySinglePrecision)
{
    EXPECT_EQ(ReadReal("0.1", 0), static_cast<double>(0.1f));
    EXPECT_NE(ReadReal("0.1", 0), 0.1);
    // Near this value neighbouring floats are 8 apart, so both sides become 123456792.
    EXPECT_EQ(ReadReal("123456789.123", 0), static_cast<double>(123456789.123f));
    EXPECT_EQ(ReadReal("x", -1), -1);
    EXPECT_EQ(ReadReal(nullptr, 3), 3);
    EXPECT_EQ(ReadReal("2.5e3", 0), 2500);
}

TEST(XmlValuesTest, NumberListsSplitAtSpacesAndCommas)
{
    // A run of separators counts as one, so the double comma does not produce a zero between 2 and
    // 3.
    EXPECT_EQ(ReadNumberList("1, 2,,3  4"), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(ReadNumberList("0.1"), (std::vector<double>{0.1}));  // atof: double precision
    EXPECT_TRUE(ReadNumberList("").empty());
    // Text that is no number still takes its place in the list, as 0.
    EXPECT_EQ(ReadNumberList("a,2"), (std::vector<double>{0, 2}));
    EXPECT_THROW(ReadNumbers("1,2", 3, "size"), CInvalidArgument);
    try {
        ReadNumbers("1", 3, "facility size _cv");
    } catch (const CInvalidArgument& e) {
        EXPECT_STREQ(e.what(), "facility size _cv needs 3 numbers, has 1");
    }
}

TEST(XmlValuesTest, Pairs)
{
    int a = -1, b = -1;
    ReadPair("", a, b, "pair");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    // The fraction is cut off towards zero; rounding down would give -301 for the second value.
    ReadPair("600.9,-300.9", a, b, "pair");
    EXPECT_EQ(a, 600);
    EXPECT_EQ(b, -300);
    EXPECT_THROW(ReadPair("600", a, b, "pair"), CInvalidArgument);
}

TEST(XmlValuesTest, PointLists)
{
    // Spaces part the points and commas the coordinates; the 9 is a third coordinate of the second
    // point and is ignored.
    const std::vector<RPoint> p = ReadPointList("1,2 3.5,4,9  -5,6", "outline");
    ASSERT_EQ(p.size(), 3u);
    EXPECT_DOUBLE_EQ(p[1].x, 3.5);
    EXPECT_DOUBLE_EQ(p[1].y, 4);
    EXPECT_DOUBLE_EQ(p[2].x, -5);
    EXPECT_TRUE(ReadPointList("", "outline").empty());
    EXPECT_TRUE(ReadPointList(nullptr, "outline").empty());
    // A point with only one coordinate rejects the whole list rather than being skipped.
    EXPECT_THROW(ReadPointList("1,2 3", "outline"), CInvalidArgument);
}

TEST(XmlValuesTest, IntPairListsIgnoreAnUnpairedLastValue)
{
    // Spaces and commas are equal here, so the five numbers pair up as 3 with 300 and -1 with 100,
    // and the 7 is dropped without an error.
    const SpecialGridCols list = ReadIntPairList("3,300 -1 100,7");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].index, 3);
    EXPECT_EQ(list[0].size, 300);
    EXPECT_EQ(list[1].index, -1);
    EXPECT_EQ(list[1].size, 100);
    EXPECT_TRUE(ReadIntPairList("5").empty());
}

TEST(XmlValuesTest, WrittenForms)
{
    EXPECT_EQ(WriteBool(true), "true");
    EXPECT_EQ(WriteBool(false), "");
    EXPECT_EQ(WritePair(600, -3), "600,-3");
    EXPECT_EQ(WriteVec3(1, 2.5f, -3), "1,2.5,-3");
    EXPECT_EQ(WritePointList({{1, 2}, {3, 4}}), "1,2 3,4");
}

// Each number in its shortest form that the format's own reader turns back into the same value:
// reals through strtof, points and lists through atof; no exponent for any value a room holds.
TEST(XmlValuesTest, NumbersAreShortAndReadBackToTheSameValue)
{
    const struct {
        double value;
        const char* real;   // WriteReal
        const char* point;  // WritePoint(value, 0), first half
    } cases[] = {
        {2400, "2400", "2400"},
        {0.1f, "0.1", "0.10000000149011612"},
        {0.1, "0.1", "0.1"},
        {-1234.5, "-1234.5", "-1234.5"},
        {1000000, "1000000", "1000000"},
        {999999.9999999999, "999999.9999999999", "999999.9999999999"},
        {1.0 / 3, "0.3333333333333333", "0.3333333333333333"},
        {0, "0", "0"},
        {-0.0, "-0", "-0"},
        {1e-300, "1e-300", "1e-300"},
        {1e300, "1e+300", "1e+300"},
    };
    for (const auto& c : cases) {
        const std::string real = WriteReal(c.value), point = WritePoint(c.value, 0);
        EXPECT_EQ(real, c.real);
        EXPECT_EQ(point.substr(0, point.find(',')), c.point);
        // The reader narrows to float, so the expected value is narrowed too; 1e-300, for one,
        // comes back as 0.
        EXPECT_EQ(ReadReal(real.c_str(), -1), static_cast<double>(static_cast<float>(c.value))) << real;
        const std::vector<double> back = ReadNumberList(point.c_str());
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(back[0], c.value) << point;
        // Zero and negative zero compare equal, so only the sign bit shows that "-0" kept its
        // sign.
        EXPECT_EQ(std::signbit(back[0]), std::signbit(c.value)) << point;
    }
    // Floats of every magnitude a room holds come back through the list reader unchanged.
    for (float f : {0.002f, 1350.25f, -7.1e-4f, 16777217.0f, 3.4e38f, 1.2e-38f}) {
        const std::string text = WriteVec3(f, f, f);
        const std::vector<double> back = ReadNumberList(text.c_str());
        ASSERT_EQ(back.size(), 3u);
        // The list reader yields doubles, and narrowing them must give the starting float exactly.
        EXPECT_EQ(static_cast<float>(back[0]), f) << text;
    }
    EXPECT_EQ(WriteVec4(std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 0, 0),
              "inf,-inf,0,0");
}

}  // namespace
