#include "settings/record_persistence_table.h"

#include <algorithm>

#include "settings/number_text.h"
#include "settings/numeric.h"

namespace orv::settings {
namespace {

template <auto Member>
FieldPtr CompositeField(CompositeGalaxy& composite) {
    return &(composite.*Member);
}

using C = CompositeGalaxy;
// The registry and a template name the member count differently.
const RecordValue<CompositeGalaxy> kCompositeValues[] = {
    {"_CompGalName", {}, &CompositeField<&C::CompGalName>, 0, false},
    {"_CompGalPct", {}, &CompositeField<&C::CompGalPct>, 0, true},
    {"CompGal_Count", "_CompGalCount", &CompositeField<&C::CompGalCount>, 0, true},
};

constexpr int kColumnWidth = 5;

}  // namespace

std::span<const RecordValue<CompositeGalaxy>> CompositeValues() {
    return kCompositeValues;
}

std::string DefaultGalaxyTypeName(int index) {
    return "< Galaxy Profile " + std::to_string(index + 1) + " >";
}
std::string DefaultCompositeName(int index) {
    return "< Composite Galaxy " + std::to_string(index + 1) + " >";
}

std::string GalaxyTypeSection(int index) {
    return "Universe\\Galaxy" + std::to_string(index);
}
std::string CompositeSection(int index) {
    return "Universe\\CompGal" + std::to_string(index);
}

std::string SlotBlockNames::SlotName(int slot) const {
    std::string digits = std::to_string(slot);
    if (static_cast<int>(digits.size()) < slotDigits) digits.insert(0, slotDigits - digits.size(), '0');
    return std::string(slotPrefix) + digits;
}

std::string FormatSlotText(const SlotColumns& columns) {
    std::string text = "*";
    for (Integer value : columns) {
        // Validated values (0 to 9999) always fit. A record written unvalidated could hold -10000
        // or less, whose six characters would shift every later column; such a value reads back
        // as -9999 instead, which validation turns into 0 just as it would the value itself.
        const std::string digits = std::to_string(std::max<int>(value, -9999));
        text.append(kColumnWidth - std::min<std::size_t>(digits.size(), kColumnWidth), ' ');
        text += digits;
    }
    return text;
}

SlotColumns ParseSlotText(std::string_view text) {
    SlotColumns columns{};
    for (std::size_t c = 0; c < kSlotColumns; ++c) {
        const std::size_t start = 1 + c * kColumnWidth;
        std::string column;
        if (start < text.size())
            for (char ch : text.substr(start, kColumnWidth))
                if (ch != ' ') column += ch;
        const auto number = ParseLeadingSettingNumber(column);
        columns[c] = number ? Nearest16(*number) : Integer{0};
    }
    return columns;
}

}  // namespace orv::settings
