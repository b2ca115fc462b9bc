#include "settings/value_helpers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "settings/list_box_view.h"
#include "settings/number_text.h"
#include "settings/numeric.h"
#include "settings/progress_target.h"

namespace orv::settings {

std::string GetCsvField(std::string_view text, Integer n) {
    // Positions below are 0-based; the classic p (1-based position of a comma, 0 for none) is kept
    // as `start`, the 0-based index the next search starts from, which is the same number.
    std::string line(text);
    line += ',';
    std::size_t start = 0;
    for (Integer i = 0; i < n; ++i) {
        const std::size_t comma = line.find(',', start);
        start = comma == std::string::npos ? 0 : comma + 1;
    }
    const std::size_t end = line.find(',', start);
    if (end == std::string::npos) return {};  // no comma follows: a negative length
    return std::string(TrimBlanks(std::string_view(line).substr(start, end - start)));
}

namespace {

// 0.016666666 as the single-precision value the hue wheel is tuned to (bits 3C888888), slightly
// below 1/60: a rising channel whose exact value is whole comes out one lower.
const double kSixtieth = static_cast<double>(std::bit_cast<float>(std::uint32_t{0x3C888888}));

// The four channel values of the sector table, computed in 32 bits and double precision so that
// no base and amplitude can overflow; floor of values this small always fits 32 bits.
struct HueChannel {
    Long base, full, rising, falling;
};

HueChannel ChannelValues(Integer base, Integer amp, double f) {
    const double b = base, a = amp;
    return {base, base + 2 * Long{amp}, Floor32(b + 2 * f * a), Floor32(b + 2 * (1 - f) * a)};
}

}  // namespace

Long HueToRgb(Integer hue, Integer base, Integer ampRed, Integer ampGreen, Integer ampBlue) {
    if (hue >= 360) return 0;
    const double f = (hue % 60) * kSixtieth;  // keeps the sign of hue, like the classic mod
    const HueChannel r = ChannelValues(base, ampRed, f);
    const HueChannel g = ChannelValues(base, ampGreen, f);
    const HueChannel b = ChannelValues(base, ampBlue, f);
    if (hue < 60) return ComposeColor(r.full, g.rising, b.base);
    if (hue < 120) return ComposeColor(r.falling, g.full, b.base);
    if (hue < 180) return ComposeColor(r.base, g.full, b.rising);
    if (hue < 240) return ComposeColor(r.base, g.falling, b.full);
    if (hue < 300) return ComposeColor(r.rising, g.base, b.full);
    return ComposeColor(r.full, g.base, b.falling);
}

Long ScaleColor(Long colour, Single factor) {
    // A channel is at most 255 and has 8 bits, so its product with a float is exact in double and
    // is rounded once, as the single rounding to a 16-bit integer.
    const auto scaled = [factor](Long channel) {
        return Long{NearestSat<std::int16_t>(static_cast<double>(channel) * factor)};
    };
    const Long red = colour & 0xFF;
    const Long green = (colour & 0xFF00) >> 8;
    const Long blue = (colour & 0xFF0000) >> 16;
    return ComposeColor(scaled(red), scaled(green), scaled(blue));
}

bool PutAlignedListItem(ListBoxView& list, std::string_view text, Integer number, bool add) {
    const double w = list.TextWidth(text);
    const double s = list.TextWidth(" ");
    // The classic k = (2400 - w) / s rounded to 16 bits fails on a zero blank width and, in the
    // original, on a k beyond 16 bits. A k below 3 always ends as 3 blanks, however far below, so
    // only the failures that would change the row are kept: a width that is not a finite number, a
    // blank without a positive width, and more blanks than 16 bits can count.
    if (!std::isfinite(w) || !std::isfinite(s) || s <= 0) return false;
    const double k = (kAlignedColumnTwips - w) / s;
    if (NearestValue(k) > std::numeric_limits<Integer>::max()) return false;
    const Integer pad = MaxInt(NearestSat<Integer>(k), kMinAlignedBlanks);

    std::string row(text);
    row.append(static_cast<std::size_t>(pad), ' ');
    row += std::to_string(number);
    if (add) {
        list.AddItem(row);
        return true;
    }
    const int selected = list.ListIndex();
    if (selected < 0 || selected >= list.ListCount()) return false;
    list.SetItemText(selected, row);
    return true;
}

void DrawProgressBar(ProgressTarget* target, Integer done, Integer total) {
    if (target == nullptr || total == 0) return;
    const double width = target->ScaleWidth();
    const double height = target->ScaleHeight();
    if (!std::isfinite(width) || !std::isfinite(height)) return;
    // The original drew the box as given and let the surface clip it; cutting the right edge to
    // the target's inner width draws the same pixels and spares every target the clipping.
    double right = width * done / total;
    right = std::clamp(right, std::min(0.0, width), std::max(0.0, width));
    target->FillBox(0, 0, right, height, kProgressBarColour);
}

}  // namespace orv::settings
