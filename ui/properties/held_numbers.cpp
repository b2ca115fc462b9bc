/*
 * Keeps, per box index, the shown text paired with the exact number text it stands for. Hold
 * records the pair, and Value gives the number back only while the box still shows that same text.
 * Release drops the pair outright, and Clamped drops it when the number falls outside the box's
 * range.
 */
#include "ui/properties/held_numbers.h"

#include "settings/number_text.h"

namespace orv::ui::properties {

void HeldNumbers::Hold(int box, std::string shown, std::string value) {
    held_[box] = {std::move(shown), std::move(value)};
}

void HeldNumbers::Release(int box) {
    held_.erase(box);
}

std::optional<std::string> HeldNumbers::Value(int box, const std::string& text) const {
    const auto held = held_.find(box);
    if (held == held_.end() || held->second.first != text) return std::nullopt;
    return held->second.second;
}

void HeldNumbers::Clamped(int box, double lo, double hi) {
    const auto held = held_.find(box);
    if (held == held_.end()) return;
    const auto number = settings::ParseSettingNumber(held->second.second);
    // An unparsable held value is dropped just like one outside the range. The bounds are
    // inclusive, so a number equal to lo or hi stays held.
    if (!number || *number < lo || *number > hi) held_.erase(held);
}

}  // namespace orv::ui::properties
