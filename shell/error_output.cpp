#include "shell/error_output.h"

#include <QString>
#include <cstdio>

#include "settings/whole_settings.h"

namespace orv::shell {
void TellErrorOutput(std::string_view message) {
    const QString line =
        QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())).simplified();
    std::fprintf(stderr, "Orrivane: %s\n", line.toUtf8().constData());
}

void TellStoreRefusal(settings::Registry& registry, const settings::FactoryGalaxyTables& factory) {
    // Another program's lock refuses nothing: the saver reads what it can, and the next start
    // finds the store free again.
    if (registry.LastFailure() != platform::StoreFailure::Refused) return;
    const platform::StoreRefusal refusal = registry.LastRefusal();
    TellErrorOutput(settings::StoreRefusalMessage(
        refusal,
        settings::FindStoredSettings(registry, factory) == settings::StoredSettings::Some
            ? "The screen saver runs all the same, on the settings that could be read."
            : "The screen saver runs all the same, on the factory settings.",
        settings::RefusalReader::Saver));
}

}  // namespace orv::shell
