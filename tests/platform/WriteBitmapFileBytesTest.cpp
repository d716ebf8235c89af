/*
 * Builds bitmap files in memory and checks the header fields, the bottom-up row order and the
 * picture without pixels.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <vector>
#include "WriteBitmapFileBytes.h"

namespace {

uint32_t Read32(const std::vector<uint8_t>& b, size_t at)
{
    // The top byte is widened to unsigned first: as a promoted int, a value of 0x80 or more would
    // be shifted into the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST(WriteBitmapFileBytes, TwoByTwoIsAHeaderAndBottomUpRows)
{
    // Row A (top) then row B, top-down, B,G,R,A bytes.
    const uint8_t pixels[16] = {1, 2, 3, 4, 5, 6, 7, 8,  // A
                                9, 10, 11, 12, 13, 14, 15, 16};  // B
    std::vector<uint8_t> file;
    WriteBitmapFileBytes(pixels, 2, 2, file);
    // 14 + 40 header bytes plus 2 x 2 pixels of 4 bytes make 70.
    ASSERT_EQ(file.size(), 70u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Read32(file, 2), 70u);
    EXPECT_EQ(Read32(file, 6), 0u);
    EXPECT_EQ(Read32(file, 10), 54u);
    EXPECT_EQ(Read32(file, 14), 40u);
    EXPECT_EQ(Read32(file, 18), 2u);
    EXPECT_EQ(Read32(file, 22), 2u);
    EXPECT_EQ(file[26] | (file[27] << 8), 1);
    EXPECT_EQ(file[28] | (file[29] << 8), 32);
    for (size_t i = 30; i < 54; ++i)
        EXPECT_EQ(file[i], 0) << "header byte " << i;
    EXPECT_EQ(std::memcmp(&file[54], pixels + 8, 8), 0) << "first stored row is B";
    // A row is 2 x 4 = 8 bytes, so the second stored row starts at 54 + 8 = 62.
    EXPECT_EQ(std::memcmp(&file[62], pixels, 8), 0) << "then A";
}

TEST(WriteBitmapFileBytes, EmptyPictureIsAHeaderOnly)
{
    // Starts with leftover bytes to show that the output is replaced, not appended to: 54 bytes,
    // not 59.
    std::vector<uint8_t> file(5, 0xAB);
    WriteBitmapFileBytes(CBitmap32(), file);
    ASSERT_EQ(file.size(), 54u);
    EXPECT_EQ(Read32(file, 2), 54u);
    EXPECT_EQ(Read32(file, 18), 0u);
}

}  // namespace
