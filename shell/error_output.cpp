#include "shell/error_output.h"

#include <QString>
#include <cstdio>

namespace orv::shell {

void TellErrorOutput(std::string_view message) {
    const QString line =
        QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())).simplified();
    std::fprintf(stderr, "Orrivane: %s\n", line.toUtf8().constData());
}

void TellStoreRefusal(const settings::Registry& registry) {
    // Another program's lock refuses nothing: the saver reads what it can, and the next start
    // finds the store free again.
    if (registry.LastFailure() != platform::StoreFailure::Refused) return;
    // A file the user may not read gave nothing: every value is the factory one.
    TellErrorOutput(registry.WriteRefusedMessage(
        registry.LastRefusal().cause == platform::RefusalCause::NotReadable
            ? "The screen saver runs all the same, on the factory settings."
            : "The screen saver runs all the same, on the settings that could be read."));
}

}  // namespace orv::shell
