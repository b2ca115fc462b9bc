#include "ui/dialogs/advanced_values.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/text.h"

namespace orv::ui::dialogs {

const AdvancedField* AdvancedFieldAt(int index) {
    for (const AdvancedField& field : kAdvancedFields)
        if (field.index == index) return &field;
    return nullptr;
}

Integer ArrowStepValue(double number, Integer step, double lo, double hi, bool up) {
    double next = std::nearbyint(up ? number + step : number - step);
    next = up ? std::min(next, hi) : std::max(next, lo);
    // The boxes hold at most three digits, so the result always fits; saturate all the same.
    return static_cast<Integer>(std::clamp(next, -32768.0, 32767.0));
}

QString OneLineMessage(const QString& text) {
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : line)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    line = line.trimmed();
    const std::string utf8 = line.toStdString();
    return QString::fromStdString(
               std::string(settings::FirstCharacters(utf8, settings::kMaxLockMessageChars)))
        .trimmed();
}

bool SaveAdvancedValues(settings::Registry& registry, const AdvancedTexts& texts) {
    const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    std::vector<std::pair<std::string_view, std::string>> writes{{"Adv_FontName", texts.fontName},
                                                                 {"LockMessage", texts.message}};
    for (std::size_t i = 0; i < 4; ++i) writes.emplace_back(kAdvancedFields[i].value->name, texts.fields[i]);
    writes.emplace_back("Adv_Randomize", flag(texts.randomize));
    writes.emplace_back(kAdvancedFields[4].value->name, texts.fields[4]);
    writes.emplace_back(kAdvancedFields[5].value->name, texts.fields[5]);
    writes.emplace_back("Adv_WinResize", flag(texts.winResize));
    writes.emplace_back("Adv_MouseMove", flag(texts.mouseMove));
    writes.emplace_back("Adv_DispBackG", flag(texts.dispBackG));

    platform::StoreTransaction batch = registry.Transaction();
    if (!batch.isOpen()) return false;
    for (const auto& [name, text] : writes)
        if (!registry.RegWriteString(settings::kAdvancedSection, name, text)) return false;
    return batch.commit();
}

}  // namespace orv::ui::dialogs
