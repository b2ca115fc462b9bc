#include "settings/text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "settings/text_encoding.h"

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

TEST(Text, TellsWellFormedUtf8FromOtherBytes) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain", true},
        {"Gal\xc3\xa1xia \xc5\x92uvre", true},    // á Œ
        {"\xe2\x82\xac \xf0\x9f\x98\x80", true},  // € and a character beyond the BMP
        {"\xf4\x8f\xbf\xbf", true},               // U+10FFFF, the last
        {"Gal\xe1xia", false},                    // Windows-1252 á
        {"\x8cuvre", false},                      // a continuation byte on its own
        {"caf\xc3", false},                       // cut short at the end
        {"\xe2\x82x", false},                     // cut short inside
        {"\xc0\xaf", false},                      // overlong "/"
        {"\xe0\x80\xaf", false},                  // overlong, three bytes
        {"\xed\xa0\x80", false},                  // a surrogate
        {"\xf4\x90\x80\x80", false},              // beyond U+10FFFF
        {"\xff", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(IsValidUtf8(text), valid) << text;
}

// Every byte is one character of the code page, 0x80 to 0x9F included.
TEST(Text, Windows1252BytesBecomeTheirLetters) {
    const std::pair<std::string, std::string> cases[] = {
        {"Gal\xe1xia Ni\xf1o \x8cuvre", "Galáxia Niño Œuvre"},
        {"Caf\xe9 cr\xe8me\r\n", "Café crème\r\n"},
        {"\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8e", "€‚ƒ„…†‡ˆ‰Š‹ŒŽ"},
        {"\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9a\x9b\x9c\x9e\x9f", "‘’“”•–—˜™š›œžŸ"},
        {"\x81\x8d\x8f\x90\x9d", "\u0081\u008d\u008f\u0090\u009d"},
        {"\xa0\xbf\xd7\xff", "\u00a0¿×ÿ"},
        {"[Admin]", "[Admin]"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Utf8FromWindows1252(bytes), text) << bytes;
        EXPECT_TRUE(IsValidUtf8(Utf8FromWindows1252(bytes))) << bytes;
    }
}

}  // namespace
}  // namespace orv::settings
