/*
 * Checks which texts ReadNumericText accepts as a number and the value it gives, including a zero
 * byte inside and a locale with a decimal comma.
 */
#include <clocale>
#include <gtest/gtest.h>
#include "NumericText.h"

TEST(NumericText, DecimalNumbersWithBlanksAroundAndNothingElse)
{
    const struct {
        const char* text;
        bool valid;
        double value;
    } cases[] = {
        {"2.6", true, 2.6},      {"  \t2.6\t ", true, 2.6}, {"0", true, 0},       {"0.0", true, 0},
        {"-1.5", true, -1.5},    {"+3", true, 3},           {".5", true, 0.5},    {"1e3", true, 1000},
        {"5.", true, 5},         {"", false, 0},            {"   ", false, 0},    {"abc", false, 0},
        {"2.6cm", false, 0},     {"2 6", false, 0},         {".0", false, 0},     {"-0", false, 0},
        {" 00", true, 0},        {"1e999", false, 0},       {"-1e999", false, 0}, {"inf", false, 0},
        {"nan", false, 0},       {"2,5", false, 0},         {"1e-320", true, 1e-320},
    };
    for (const auto& c : cases) {
        // Compared only when the text is accepted, so nothing is required of what a refused read
        // leaves here.
        double value = -99;
        EXPECT_EQ(c.valid, ReadNumericText(std::string(c.text), value)) << '"' << c.text << '"';
        if (c.valid)
            EXPECT_DOUBLE_EQ(c.value, value) << c.text;
    }
}

TEST(NumericText, ZeroByteInsideIsNotANumber)
{
    double value = 0;
    // The length 3 keeps the bytes after the zero; the split literal stops "\0" and "2" joining
    // into one octal escape.
    EXPECT_FALSE(ReadNumericText(std::string("1\0" "2", 3), value));
}

TEST(NumericText, DecimalPointIsADotInAnyLocale)
{
    // Null when the locale is not installed; the checks then run in the current one.
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    double value = 0;
    EXPECT_TRUE(ReadNumericText(wxString("2.5"), value));
    EXPECT_DOUBLE_EQ(2.5, value);
    EXPECT_FALSE(ReadNumericText(wxString("2,5"), value));
    if (german)
        std::setlocale(LC_NUMERIC, "C");
}
