/*
 * Turns field ranges into caption text: FillFieldRanges walks a caption's brace fields, looks each
 * up with GalaxyTypeFieldRange for the style, and writes the bounds through BoundText.
 */
#include "settings/galaxy_type_fields.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "settings/lookup.h"
#include "settings/validation.h"

namespace orv::settings {

// Fixed notation when decimals is above 0 (0 with 1 gives "0.0"); otherwise a whole value prints
// as an integer (30000 gives "30000") and any other in general form (99.9 stays "99.9").
std::string BoundText(double value, int decimals) {
    char buffer[32];
    const auto written =
        decimals > 0
            ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals)
        : std::floor(value) == value
            ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long>(value))
            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, written.ptr);
}

std::string FillFieldRanges(std::string_view caption, Integer style) {
    std::string text;
    std::size_t at = 0;
    while (at < caption.size()) {
        const std::size_t open = caption.find('{', at);
        // With no '{' left, or a '{' never closed, the rest is copied as written.
        const std::size_t close = open == std::string_view::npos ? open : caption.find('}', open);
        if (close == std::string_view::npos) {
            text += caption.substr(at);
            break;
        }
        text += caption.substr(at, open - at);
        std::string_view name = caption.substr(open + 1, close - open - 1);
        int decimals = 0;
        // ":1" is stripped before ".lo" or ".hi", so both appear in the order "{GHW_Ratio.hi:1}".
        if (name.ends_with(":1")) {
            decimals = 1;
            name.remove_suffix(2);
        }
        enum class Part { Both, Lo, Hi } part = Part::Both;
        if (name.ends_with(".lo") || name.ends_with(".hi")) {
            part = name.ends_with(".lo") ? Part::Lo : Part::Hi;
            name.remove_suffix(3);
        }
        const std::optional<Range<double>> range = GalaxyTypeFieldRange(name, style);
        if (!range) MissingTableRow("bounded galaxy-type field", name);
        const Range<double> r = *range;
        if (part != Part::Hi) text += BoundText(r.lo, decimals);
        if (part == Part::Both) text += " - ";
        if (part != Part::Lo) text += BoundText(r.hi, decimals);
        // Scanning resumes after the closing brace.
        at = close + 1;
    }
    return text;
}

}  // namespace orv::settings
