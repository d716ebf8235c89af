/*
 * Looks up embedded pictures by type and number and checks their bitmap headers byte by byte, then
 * checks that wrong keys give an empty result.
 */
#include <gtest/gtest.h>
#include "Resources.h"

namespace {

struct SBuiltIn {
    int id;
    int width, height;
};

// Little-endian, as bitmap headers are stored: bytes 90 01 00 00 give 0x90 + 0x100 = 400.
int Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (p[3] << 24); }

TEST(Resources, BuiltInPicturesAre24BitBitmapsOfTheirSizes)
{
    const SBuiltIn pictures[] = {{136, 78, 95}, {137, 400, 400}, {138, 120, 48}, {139, 71, 68}, {140, 116, 122}};
    for (const SBuiltIn& p : pictures) {
        SCOPED_TRACE(p.id);
        SResource r = ReadOwnResource("IMG", p.id);
        ASSERT_TRUE(r);
        // The headers take 14 + 40 bytes, so the fixed offsets read below stay inside the data.
        ASSERT_GT(r.size, 54u);
        EXPECT_EQ(r.data[0], 'B');
        EXPECT_EQ(r.data[1], 'M');
        EXPECT_EQ(static_cast<size_t>(Read32(r.data + 2)), r.size);
        EXPECT_EQ(Read32(r.data + 18), p.width);
        EXPECT_EQ(Read32(r.data + 22), p.height);
        EXPECT_EQ(r.data[28], 24);
        // The same bytes every time: nothing is copied.
        EXPECT_EQ(ReadOwnResource("IMG", p.id).data, r.data);
    }
}

TEST(Resources, UnknownTypeOrIdFindsNothing)
{
    EXPECT_FALSE(ReadOwnResource("IMG", 135));
    // Number 136 exists under "IMG", so here the type alone causes the miss.
    EXPECT_FALSE(ReadOwnResource("BITMAP", 136));
    EXPECT_FALSE(ReadOwnResource(nullptr, 136));
}

}  // namespace
