#include "settings/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace orv::settings {
namespace {

// The one grammar every reader of stored, template and preset numbers shares: whole texts for
// stored values, the start of a text for preset count columns and point and atom columns.
TEST(NumberText, WholeAndLeadingTextsFollowOneGrammar) {
    struct Case {
        const char* text;
        std::optional<double> whole;    // ParseSettingNumber
        std::optional<double> leading;  // ParseLeadingSettingNumber
    };
    const std::optional<double> none;
    const Case cases[] = {
        {"42", 42, 42},        {" \t-2.5e1 ", -25, -25},
        {"+7", 7, 7},          {".5", 0.5, 0.5},
        {"5.", 5, 5},          {"1E+2", 100, 100},
        {"3 atoms", none, 3},  {"2e", none, 2},  // an exponent counts only with digits after it
        {"2e+x", none, 2},     {"12ab", none, 12},
        {"- 4", none, none},   {"", none, none},
        {"   ", none, none},   {".", none, none},
        {"abc", none, none},   {"inf", none, none},
        {"nan", none, none},   {"0x10", none, 0},
        {"1e999", none, none},  // beyond a double
        {"1,5", none, 1},       // the decimal point is "." in every locale
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseSettingNumber(c.text), c.whole) << '"' << c.text << '"';
        EXPECT_EQ(ParseLeadingSettingNumber(c.text), c.leading) << '"' << c.text << '"';
    }
}

TEST(NumberText, ConversionsToAFieldRefuseWhatDoesNotFitIt) {
    EXPECT_EQ(ParseWholeSettingNumber<std::int16_t>("2.5"), 2);  // halves to even
    EXPECT_EQ(ParseWholeSettingNumber<std::int16_t>("3.5"), 4);
    EXPECT_EQ(ParseWholeSettingNumber<std::int16_t>("-32768.4"), -32768);
    EXPECT_EQ(ParseWholeSettingNumber<std::int16_t>("32767.6"), std::nullopt);
    EXPECT_EQ(ParseWholeSettingNumber<std::int32_t>("40000"), 40000);
    EXPECT_EQ(ParseWholeSettingNumber<std::int32_t>("3e9"), std::nullopt);
    EXPECT_EQ(ParseWholeSettingNumber<std::int32_t>("12ab"), std::nullopt);

    EXPECT_EQ(ParseSingleSettingNumber("0.9975"), 0.9975f);
    EXPECT_EQ(ParseSingleSettingNumber("-3.4e38"), -3.4e38f);
    EXPECT_EQ(ParseSingleSettingNumber("1e39"), std::nullopt);
    // Just below and at the midpoint between the largest single and 2^128.
    EXPECT_EQ(ParseSingleSettingNumber("3.40282356e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(ParseSingleSettingNumber("3.4028235677973366e38"), std::nullopt);
    EXPECT_EQ(ParseSingleSettingNumber("0.5x"), std::nullopt);
    const float tiny = *ParseSingleSettingNumber("1e-50");  // below the single range: 0, not refused
    EXPECT_EQ(tiny, 0.0f);
}

TEST(NumberText, NumbersReadBackAsWritten) {
    for (const float value : {0.0f, 0.99f, 0.9975f, 1.15f, 2500.0f, -0.005f, 3.4028235e38f, -3.4028235e38f})
        EXPECT_EQ(ParseSingleSettingNumber(FormatSingle(value)), value) << FormatSingle(value);
    EXPECT_EQ(FormatSingle(0.99f), "0.99");
    EXPECT_EQ(FormatDouble(12.0), "12");
}

// The store and templates hold numbers as decimal text, never in exponent form, however small or
// large; each still reads back as the same number.
TEST(NumberText, NumbersAreWrittenAsDecimalText) {
    const std::pair<float, const char*> singles[] = {
        {0.0001f, "0.0001"},    {0.00001f, "0.00001"},      {1e-7f, "0.0000001"}, {-0.0005f, "-0.0005"},
        {1e10f, "10000000000"}, {0.98765479f, "0.9876548"}, {5000.0f, "5000"},
    };
    for (const auto& [value, text] : singles) EXPECT_EQ(FormatSingle(value), text);
    const std::pair<double, const char*> doubles[] = {
        {0.0001, "0.0001"},
        {1e-7, "0.0000001"},
        {0.98765479, "0.98765479"},
        {1e21, "1000000000000000000000"},
    };
    for (const auto& [value, text] : doubles) EXPECT_EQ(FormatDouble(value), text);
    for (const float value : {1e-45f, 1.17549435e-38f, 3.4028235e38f, -3.4028235e38f}) {
        const std::string text = FormatSingle(value);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        EXPECT_EQ(ParseSingleSettingNumber(text), value) << text;
    }
}

}  // namespace
}  // namespace orv::settings
