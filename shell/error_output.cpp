#include "shell/error_output.h"

#include <QString>
#include <algorithm>
#include <cstdio>

#include "settings/universe_values.h"
#include "settings/whole_settings.h"

namespace orv::shell {
namespace {

// Whether the store gave the saver any setting of the user's: the marker that settings were saved,
// or a universe value (a file whose marker was lost). A file that is not there yet, is no file or
// may not be read gives nothing, and the saver runs on the factory settings.
bool anySettingRead(settings::Registry& registry) {
    const std::string none = "\n";
    if (registry.GetSettingString(settings::kGeneralSection, settings::kSettingsMarker, none) != none)
        return true;
    return std::any_of(settings::kUniverseValues.begin(), settings::kUniverseValues.end(),
                       [&](const settings::UniverseValue& row) {
                           return registry.GetSettingString(settings::kUniverseSection, row.name, none) !=
                                  none;
                       });
}

}  // namespace

void TellErrorOutput(std::string_view message) {
    const QString line =
        QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())).simplified();
    std::fprintf(stderr, "Orrivane: %s\n", line.toUtf8().constData());
}

void TellStoreRefusal(settings::Registry& registry) {
    // Another program's lock refuses nothing: the saver reads what it can, and the next start
    // finds the store free again.
    if (registry.LastFailure() != platform::StoreFailure::Refused) return;
    const platform::StoreRefusal refusal = registry.LastRefusal();
    TellErrorOutput(settings::StoreRefusalMessage(
        refusal,
        anySettingRead(registry) ? "The screen saver runs all the same, on the settings that could be read."
                                 : "The screen saver runs all the same, on the factory settings.",
        settings::RefusalReader::Saver));
}

}  // namespace orv::shell
