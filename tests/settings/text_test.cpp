#include "settings/text.h"

#include <gtest/gtest.h>

namespace orv::settings {
namespace {

TEST(Text, TrimsBlanksOrTheGivenSet) {
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks("\ta b \t"), "\ta b \t");
    EXPECT_EQ(TrimBlanks("\ta b \t", kBlankOrTab), "a b");
    EXPECT_EQ(TrimBlanks(" \t ", kBlankOrTab), "");
}

// Every cut counts characters: a name of letters beyond ASCII is never split inside one.
TEST(Text, CutsByCharactersNeverInsideOne) {
    struct Case {
        std::string_view text;
        std::size_t count;
        std::string_view cut;
    };
    // clang-format off
    const Case cases[] = {
        {"abcdef", 3, "abc"},
        {"abc", 3, "abc"},
        {"ab", 5, "ab"},
        {"abc", 0, ""},
        {"", 4, ""},
        {"Ünïc", 3, "Ünï"},  // characters of two bytes
        {"€€", 1, "€"},      // of three
        {"a🌌b", 2, "a🌌"},  // of four
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(FirstCharacters(c.text, c.count), c.cut) << c.text << " " << c.count;
}

}  // namespace
}  // namespace orv::settings
