#include "settings/universe_values.h"

#include <cmath>
#include <optional>
#include <string>

#include "settings/number_reader.h"
#include "settings/number_text.h"

namespace orv::settings {
namespace {

UniverseCheckBox checkBox(const UniverseValue& row) {
    return static_cast<UniverseCheckBox>(row.index);
}

// The decimal text of the stored number, read with the row's reader and default.
std::string storedNumberText(Registry& registry, const UniverseValue& row) {
    const double def = UniverseDefault(row);
    switch (row.reader) {
        case UniverseReader::Long:
            return std::to_string(
                registry.GetSettingLong(kUniverseSection, row.name, static_cast<Long>(def)));
        case UniverseReader::Single:
            return FormatSingle(
                registry.GetSettingSingle(kUniverseSection, row.name, static_cast<Single>(def)));
        case UniverseReader::Integer:
        case UniverseReader::String:
            break;
    }
    return std::to_string(registry.GetSettingInt(kUniverseSection, row.name, static_cast<Integer>(def)));
}

// The number of a numeric text in full, as decimal text: the value a box stands for while it shows
// the number shortened, rounded or, beyond the box's characters, clamped. A number outside the
// page's range is kept as well: only leaving the box brings it into range.
std::optional<std::string> wholeValue(std::string_view text) {
    const auto number = ParseSettingNumber(text);
    if (!number) return std::nullopt;
    return FormatDouble(*number);
}

// Puts text into a box; a number stays whole behind what the box shows of it.
bool putNumber(UniversePage& page, const UniverseValue& row, std::string_view shown, std::string_view text) {
    const auto value = wholeValue(text);
    return value ? page.SetUniValue(row.index, shown, *value) : page.SetUniText(row.index, shown);
}

bool putStoredValue(Registry& registry, UniversePage& page, const UniverseValue& row) {
    switch (row.control) {
        case UniverseControl::TextBox:
            return putNumber(page, row, storedNumberText(registry, row),
                             registry.GetSettingString(kUniverseSection, row.name, ""));
        case UniverseControl::CheckBox:
            return page.SetCheckValue(
                checkBox(row),
                registry.GetSettingSwitch(kUniverseSection, row.name, UniverseDefault(row) != 0) ? 1 : 0);
        case UniverseControl::TourList:
            return page.SetTourGalaxiesText(registry.GetSettingString(kUniverseSection, row.name, row.def));
        case UniverseControl::ProfileList:
            return page.SetUniProfileIndex(registry.GetSettingInt(
                kUniverseSection, row.name, static_cast<Integer>(UniverseDefault(row))));
    }
    return false;
}

bool putTemplateValue(TemplateState& tpl, UniversePage& page, const UniverseValue& row) {
    const std::string text = tpl.ReadTemplateValue(kUniverseSection, row.name, row.def);
    switch (row.control) {
        case UniverseControl::TextBox:
            // Taken as it stands: the box's own checks apply when the user edits it, and the
            // number at its start is what a save stores.
            return putNumber(page, row, text, text);
        case UniverseControl::CheckBox:
            // The one exception to the switch rule (SwitchIsOn): a template checks the box only
            // for the exact text "1", so "2", "-1", "1.0" or " 1" leave it unchecked.
            return page.SetCheckValue(checkBox(row), text == "1" ? 1 : 0);
        case UniverseControl::TourList:
            return page.SetTourGalaxiesText(text);
        case UniverseControl::ProfileList: {
            // With "0" in front an empty value selects entry 0 and a sign makes no number.
            const auto index = ParseWholeSettingNumber<int>("0" + text);
            return index && page.SetUniProfileIndex(*index);
        }
    }
    return false;
}

// The control's value in its stored text form, or nothing when the control cannot be read.
std::optional<std::string> storedText(const UniversePage& page, const UniverseValue& row) {
    switch (row.control) {
        case UniverseControl::TextBox: {
            if (auto held = page.HeldUniValue(row.index)) return held;
            const auto text = page.UniText(row.index);
            if (!text) return std::nullopt;
            // A number too large for a double reads as infinity; like any text that is no number
            // it is stored as 0.
            const double number = ReadLeadingNumber(*text);
            return FormatDouble(std::isfinite(number) ? number : 0);
        }
        case UniverseControl::CheckBox: {
            const auto value = page.CheckValue(checkBox(row));
            if (!value) return std::nullopt;
            return std::to_string(*value);
        }
        case UniverseControl::TourList: {
            const auto text = page.TourGalaxiesText();
            if (!text) return std::nullopt;
            return std::string(TrimBlanks(*text));
        }
        case UniverseControl::ProfileList: {
            const auto index = page.UniProfileIndex();
            if (!index) return std::nullopt;
            return std::to_string(*index);
        }
    }
    return std::nullopt;
}

}  // namespace

double UniverseDefault(const UniverseValue& row) {
    // The table's defaults are numbers of the row's reader (or any text for the tour list).
    return ParseSettingNumber(row.def).value_or(0);
}

void ReadUniverseFromRegistry(Registry& registry, UniversePage& page) {
    for (const UniverseValue& row : kUniverseValues) putStoredValue(registry, page, row);
}

bool WriteUniverseToRegistry(Registry& registry, const UniversePage& page) {
    bool ok = true;
    for (const UniverseValue& row : kUniverseValues) {
        const auto text = storedText(page, row);
        if (!text) continue;
        // A stored text that already reads as the number is left as it stands ("1e3", " 50" or
        // "4000.00" as another program may write them), and so is a stored switch that is a number
        // reading as the box's state (a "2" or "-1" under a checked box).
        if (row.control == UniverseControl::TextBox) {
            const auto stored = ParseSettingNumber(registry.GetSettingString(kUniverseSection, row.name, ""));
            if (stored && stored == ParseSettingNumber(*text)) continue;
        }
        if (row.control == UniverseControl::CheckBox) {
            const auto stored = SwitchReading(registry.GetSettingString(kUniverseSection, row.name, ""));
            if (stored && *stored == (*text != "0")) continue;
        }
        ok = registry.RegWriteString(kUniverseSection, row.name, *text) && ok;
    }
    return ok;
}

bool WriteUniverseToTemplate(TemplateState& tpl, const UniversePage& page) {
    bool ok = true;
    for (const UniverseValue& row : kUniverseValues) {
        const auto text = storedText(page, row);
        if (text) ok = tpl.WriteTemplateValue(kUniverseSection, row.name, *text) && ok;
    }
    return ok;
}

void ReadUniverseFromTemplate(TemplateState& tpl, UniversePage& page) {
    for (const UniverseValue& row : kUniverseValues) putTemplateValue(tpl, page, row);
}

}  // namespace orv::settings
