#include "settings/text.h"

#include <gtest/gtest.h>

#include <utility>

namespace orv::settings {
namespace {

TEST(Text, TrimsBlanksOrTheGivenSet) {
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks("\ta b \t"), "\ta b \t");
    EXPECT_EQ(TrimBlanks("\ta b \t", kBlankOrTab), "a b");
    EXPECT_EQ(TrimBlanks(" \t ", kBlankOrTab), "");
    EXPECT_EQ(TrimTrailingBlanks(" \ta b \t", kBlankOrTab), " \ta b");
    EXPECT_EQ(TrimTrailingBlanks(" \t ", kBlankOrTab), "");
}

// Cuts count characters, not bytes: a letter of two, three or four bytes is kept whole or left out.
TEST(Text, FirstCharactersNeverCutsACharacterInTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"abcdef", "abcd"}, {"Ünïcorn", "Ünïc"}, {"日本語の星", "日本語の"},
        {"a😀bcd", "a😀bc"},  {"abc", "abc"},      {"", ""},
    };
    for (const auto& [text, first4] : cases) EXPECT_EQ(FirstCharacters(text, 4), first4) << text;
    EXPECT_EQ(FirstCharacters("Ünï", 0), "");
}

}  // namespace
}  // namespace orv::settings
