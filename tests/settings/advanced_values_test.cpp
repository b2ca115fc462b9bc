#include "settings/advanced_values.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace orv::settings {
namespace {

const AdvancedValue& value(std::string_view name) {
    for (const AdvancedValue& v : kAdvancedValues)
        if (v.name == name) return v;
    throw std::invalid_argument(std::string(name));
}

TEST(ValidAdvancedText, KeepsEachValueToTheRangeOfItsWindow) {
    struct Case {
        const char* name;
        const char* text;
        const char* valid;
    };
    const Case cases[] = {
        // In range: kept as written, so that a round trip changes nothing.
        {"Adv_TimeDelay", " 40 ", "40"},
        {"Adv_TimeDelay", "0", "0"},
        {"FocalLength", "1.0", "1.0"},
        {"Adv_FontSize", "80.4", "80.4"},  // read as 80
        // Out of range: the nearer bound.
        {"Adv_TimeDelay", "30000", "999"},
        {"Adv_TimeDelay", "-20", "0"},
        {"Adv_TimeDelay", "1e9", "999"},
        {"FocalLength", "0", "0.01"},
        {"FocalLength", "250", "10"},
        {"Adv_FontSize", "5", "10"},
        {"Adv_FontSize", "80.6", "80"},  // read as 81
        {"Adv_FontHueV", "360", "359"},
        {"Adv_RandomMag", "0", "1"},
        {"Adv_RandomExp", "101", "100"},
        {"Adv_WinResize", "-1", "0"},
        {"Adv_Randomize", "7", "1"},
        // Not a number: the default.
        {"Adv_TimeDelay", "fast", "40"},
        {"FocalLength", "", "1.0"},
        {"Adv_RandomExp", "nan", "2"},
        // Texts.
        {"Adv_FontName", "  Serif Bold ", "Serif Bold"},
        {"LockMessage", " Hello ", "Hello"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidAdvancedText(value(c.name), c.text), c.valid) << c.name << " \"" << c.text << '"';
}

TEST(ValidAdvancedText, CutsTheMessageToAHundredCharactersNeverInsideOne) {
    const AdvancedValue& message = value("LockMessage");
    EXPECT_EQ(ValidAdvancedText(message, std::string(150, 'x')), std::string(100, 'x'));
    // 99 letters and then two-byte characters: the cut falls after the first of them.
    const std::string accented = std::string(99, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9";
    EXPECT_EQ(ValidAdvancedText(message, accented), std::string(99, 'a') + "\xC3\xA9");
    EXPECT_EQ(ValidAdvancedText(message, std::string(100, 'y')), std::string(100, 'y'));
}

}  // namespace
}  // namespace orv::settings
