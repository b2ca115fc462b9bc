/*
 * Tests ReadLeadingNumber, which reads a number from the start of a text, and ReadFieldNumber,
 * which reads a text as a field. The cases show that blanks anywhere inside are skipped. They also
 * show that a sign is never part of a number, and that results too large or too small for a double
 * saturate instead of failing.
 */
#include "settings/number_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace orv::settings {
namespace {

// Reading stops at the first character that cannot continue the number: a second point ("1.5.3"
// gives 1.5), an exponent with no digits ("1e+" gives 1), or the "x" of hex after its leading 0.
// Blanks between digits are dropped, so "1 e +3" reads as 1e+3.
TEST(NumberReader, ReadsTheNumberAtTheStart) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"", 0},        {"1234", 1234},   {" 1234", 1234}, {":1234", 0},   {"-5", 0},
        {"+5", 0},      {"12abc", 12},    {"1 2 3", 123},  {"\t7\n", 7},   {".5", 0.5},
        {"5.", 5},      {"1.5.3", 1.5},   {".", 0},        {"2.5e2", 250}, {"1E3x", 1000},
        {"1e-2", 0.01}, {"1 e +3", 1000}, {"1e", 1},       {"1e+", 1},     {"1ex5", 1},
        {"0x1F", 0},    {"007", 7},       {"1,5", 1},      {"12-3", 12},   {"3d2", 3},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ReadLeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

// "0e99999" must stay 0 and not become NaN from 0 times an infinite power of ten; the 400-digit
// texts check that the length alone cannot overflow or underflow the result.
TEST(NumberReader, OutOfRangeNumbersSaturateAndNeverGiveNaN) {
    EXPECT_TRUE(std::isinf(ReadLeadingNumber("1e400")));
    EXPECT_TRUE(std::isinf(ReadLeadingNumber("1e99999999999999999999")));
    EXPECT_TRUE(std::isinf(ReadLeadingNumber(std::string(400, '9'))));
    EXPECT_EQ(ReadLeadingNumber("1e-400"), 0.0);
    EXPECT_EQ(ReadLeadingNumber("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_TRUE(std::isinf(ReadLeadingNumber("0.0001e400")));
    EXPECT_EQ(ReadLeadingNumber("0e99999"), 0.0);
}

// Like the leading reader, a sign gives 0 and text after the digits is ignored; a leading blank
// and an empty text are read without error.
TEST(NumberReader, FieldsReadWithAZeroInFront) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {{"", 0},   {"-5", 0},  {".5", 0.5},   {"12abc", 12},
                          {" 7", 7}, {"abc", 0}, {"1.25", 1.25}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ReadFieldNumber(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace orv::settings
