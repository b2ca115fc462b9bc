// The twelve values of section "Advanced": their defaults, which of them a template carries and
// which the copy from the machine-wide branch takes, and the range each is kept to when it comes
// from a file. The advanced settings window edits them; the ranges are its own.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace orv::settings {

inline constexpr std::string_view kAdvancedSection = "Advanced";

enum class AdvancedKind {
    Text,     // any text (a font name)
    Message,  // a text of at most kMaxLockMessageChars characters
    Whole,    // a whole number from lo to hi; switches are whole numbers 0 to 1
    Decimal,  // a number from lo to hi
};

struct AdvancedValue {
    std::string_view name;
    std::string_view def;
    AdvancedKind kind;
    double lo;
    double hi;
    bool inTemplate;  // templates carry it
    bool migrated;    // copied from the machine-wide branch
};

inline constexpr std::size_t kMaxLockMessageChars = 100;
inline constexpr int kAdvancedValueCount = 12;

// In the order the factory reset writes them and a template lists them.
// clang-format off
inline constexpr std::array<AdvancedValue, kAdvancedValueCount> kAdvancedValues{{
    {"Adv_TimeDelay", "40",    AdvancedKind::Whole,   0,    999, true,  true},   // ms per frame at least
    {"FocalLength",   "1.0",   AdvancedKind::Decimal, 0.01, 10,  true,  true},
    {"LockMessage",   "",      AdvancedKind::Message, 0,    0,   true,  true},
    {"Adv_FontName",  "Arial", AdvancedKind::Text,    0,    0,   true,  true},
    {"Adv_FontSize",  "20",    AdvancedKind::Whole,   10,   80,  true,  true},
    {"Adv_FontHueV",  "180",   AdvancedKind::Whole,   0,    359, true,  true},
    {"Adv_WinResize", "0",     AdvancedKind::Whole,   0,    1,   true,  true},
    {"Adv_MouseMove", "0",     AdvancedKind::Whole,   0,    1,   true,  true},
    {"Adv_DispBackG", "0",     AdvancedKind::Whole,   0,    1,   false, true},
    {"Adv_Randomize", "0",     AdvancedKind::Whole,   0,    1,   true,  false},
    {"Adv_RandomMag", "5",     AdvancedKind::Whole,   1,    100, true,  false},
    {"Adv_RandomExp", "2",     AdvancedKind::Whole,   1,    100, true,  false},
}};
// clang-format on

// The text to store for a value read from a file. A number inside its range, and any text of the
// other kinds within its length, is kept as it stands (trimmed), so a round trip changes nothing;
// a number outside the range becomes the nearer bound; a text that is not a number becomes the
// default; a message is cut to its length. So a frame delay read from a file can neither be
// negative nor hold one frame for longer than a second.
std::string ValidAdvancedText(const AdvancedValue& value, std::string_view text);

}  // namespace orv::settings
