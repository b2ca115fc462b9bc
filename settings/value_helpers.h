// The stateless value, colour and list helpers that validation, the presets, the colour
// tables and the windows rest on. They hold no data and never touch the settings tables.
//
// Colours are 32-bit values red + 256 * green + 65536 * blue with the top byte 0.
#pragma once

#include <string>
#include <string_view>

#include "settings/galaxy_type.h"
#include "settings/text.h"  // FirstCharacters and TrimBlanks, which the list helpers use with these

namespace orv::settings {

class ListBoxView;
class ProgressTarget;

// lo if value < lo; otherwise hi if value > hi; otherwise value. The test order matters when
// lo > hi: a value below lo gives lo and every other value gives hi.
constexpr Integer ClampInt(Integer value, Integer lo, Integer hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}

constexpr Long ClampLong(Long value, Long lo, Long hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}

// The same rule for floats, and a NaN counts as below lo: otherwise it would fail both tests and
// stay NaN, and a validated field would keep a value outside its range.
constexpr Single ClampSingle(Single value, Single lo, Single hi) {
    if (value < lo || value != value) return lo;
    if (value > hi) return hi;
    return value;
}

constexpr Integer MaxInt(Integer a, Integer b) {
    return a > b ? a : b;
}
constexpr Integer MinInt(Integer a, Integer b) {
    return a < b ? a : b;
}
constexpr Long MaxLong(Long a, Long b) {
    return a > b ? a : b;
}
constexpr Long MinLong(Long a, Long b) {
    return a < b ? a : b;
}
// a if a > b, otherwise b (so a NaN in a gives b). There is no single-precision minimum.
constexpr Single MaxSingle(Single a, Single b) {
    return a > b ? a : b;
}

// The n-th comma-separated field of text, counted from 0, without leading and trailing blanks.
// A trailing comma makes no difference; n equal to the field count gives "", and counting goes on
// with a period of the field count + 1 (n = count + 1 is field 0 again). n <= 0 gives field 0.
std::string GetCsvField(std::string_view text, Integer n);

// The colour of three channel values; a channel above 255 is taken as 255 and, a case no caller
// produces and is otherwise undefined, a channel below 0 as 0.
constexpr Long ComposeColor(Long red, Long green, Long blue) {
    const auto channel = [](Long c) { return c < 0 ? 0 : (c > 255 ? 255 : c); };
    return channel(red) + 256 * channel(green) + 65536 * channel(blue);
}

// The colour at a position of the six-sector hue wheel: hue 0..359 degrees, every channel between
// base and base + 2 * amplitude. Hue 360 or more gives 0 (black). Callers pass base 55 with
// amplitudes 100 or base 0 with amplitudes 127. Negative hues fall in the first sector.
Long HueToRgb(Integer hue, Integer base, Integer ampRed, Integer ampGreen, Integer ampBlue);

// Every channel of colour times factor, rounded (halves to even); the top byte of colour is
// ignored. A channel product beyond the 16-bit range saturates and a NaN factor gives 0 for the
// channel, so the result is always a colour (no caller passes them).
Long ScaleColor(Long colour, Single factor);

// Appends (add true) or rewrites the selected row of list as text, blanks, and the decimal number,
// the blanks bringing the number to 2400 twips from the row's start, never fewer than 3. Returns
// false, with the list unchanged, when add is false and no row is selected, when the blank has no
// width, or when the blanks needed would pass the 16-bit range; true when the list got the row.
bool PutAlignedListItem(ListBoxView& list, std::string_view text, Integer number, bool add);

// The column of the number, in twips from the row's start, and the fewest blanks before it.
inline constexpr double kAlignedColumnTwips = 2400;
inline constexpr Integer kMinAlignedBlanks = 3;

// Cyan (red 0, green 255, blue 255): the colour of the progress bar.
inline constexpr Long kProgressBarColour = 0xFFFF00;

// Fills the done/total share of target's width, from its left edge and over its full height, in
// cyan, without clearing it. No target, total 0, or a target without a finite size draws nothing;
// done outside 0..total draws the bar cut to the target (nothing beyond it would be seen).
void DrawProgressBar(ProgressTarget* target, Integer done, Integer total);

}  // namespace orv::settings
