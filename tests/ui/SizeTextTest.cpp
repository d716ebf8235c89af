/*
 * Checks how a pair of millimetre sizes becomes centimetre text: a zero side vanishes together
 * with the " X ", while two zeros still give "0".
 */
#include <gtest/gtest.h>
#include "SizeText.h"

TEST(SizeText, CentimetresWithOneDecimalAndEmptySidesLeftOut)
{
    const struct {
        SSizeKey size;
        const char* text;
    } cases[] = {
        {{600, 300}, "60 X 30"}, {{300, 0}, "30"},     {{305, 0}, "30.5"},   {{0, 100}, "10"},
        {{0, 900}, "90"},        {{1205, 0}, "120.5"}, {{1205, 305}, "120.5 X 30.5"},
        {{0, 0}, "0"},           {{5, 0}, "0.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, SizeText(c.size)) << c.size.first << "," << c.size.second;
}
