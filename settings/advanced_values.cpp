#include "settings/advanced_values.h"

#include <algorithm>
#include <string>

#include "settings/galaxy_type.h"
#include "settings/number_text.h"
#include "settings/numeric.h"

namespace orv::settings {
namespace {

// The first `count` characters of a UTF-8 text, never cutting one in two.
std::string_view firstCharacters(std::string_view text, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (!continuation && chars++ == count) return text.substr(0, i);
    }
    return text;
}

}  // namespace

std::string ValidAdvancedText(const AdvancedValue& value, std::string_view text) {
    const std::string_view trimmed = TrimBlanks(text);
    switch (value.kind) {
        case AdvancedKind::Text:
            return std::string(trimmed);
        case AdvancedKind::Message:
            return std::string(TrimBlanks(firstCharacters(trimmed, kMaxLockMessageChars)));
        case AdvancedKind::Whole:
        case AdvancedKind::Decimal:
            break;
    }
    const auto number = ParseSettingNumber(trimmed);
    if (!number) return std::string(value.def);
    // A whole value is read by rounding, so its rounded number is the one that must be in range.
    const bool whole = value.kind == AdvancedKind::Whole;
    const double read = whole ? NearestValue(*number) : *number;
    if (read >= value.lo && read <= value.hi) return std::string(trimmed);
    const double bound = std::clamp(read, value.lo, value.hi);
    return whole ? std::to_string(static_cast<long>(bound)) : FormatSingle(static_cast<Single>(bound));
}

}  // namespace orv::settings
