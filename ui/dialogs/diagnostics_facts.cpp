/*
 * Plain functions that produce what the system diagnostics window shows. They cover the grouped
 * colour count of a screen depth, the system version from os-release text or the kernel release,
 * the rule for problem values, the points of the test circle, and a write-then-read test of the
 * settings store. GatherSystemFacts collects the OS name, memory from /proc/meminfo and the
 * settings file's state. SystemFactsText turns whatever is known into lines. The functions share
 * no state; each fact left empty is skipped when shown.
 */
#include "ui/dialogs/diagnostics_facts.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "settings/general_rows.h"

namespace orv::ui::dialogs {
namespace {

// The test value lives under "General\<key>", under the same key name. The section alone is used
// again when the value is removed.
constexpr std::string_view kTestSection = "General";
constexpr std::string_view kTestKey = settings::kDiagnosticsTestValue;

// The number with its digits grouped as the locale groups them, also where the locale would
// leave them ungrouped by default (the C locale).
std::string Grouped(std::int64_t value, const QLocale& locale) {
    // Clearing OmitGroupSeparator on a copy forces grouping even in the C locale. In English,
    // 16777216 becomes "16,777,216".
    QLocale grouping = locale;
    grouping.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouping.toString(static_cast<qlonglong>(value)).toStdString();
}

std::string MiB(std::int64_t kib, const QLocale& locale) {
    // Integer division truncates: 2047 KiB shows as "1 MB".
    return Grouped(kib / 1024, locale) + " MB";
}

// Finds the first line that begins with the name and a colon, and reads the first space-separated
// token after it. "MemTotal:   16318412 kB" gives 16318412. A matching line whose token is not a
// number is skipped, and the search goes on.
std::optional<std::int64_t> MemInfoValue(const QByteArray& memInfo, const QByteArray& name) {
    for (const QByteArray& line : memInfo.split('\n')) {
        if (!line.startsWith(name + ':')) continue;
        bool ok = false;
        const std::int64_t kib = line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong(&ok);
        if (ok) return kib;
    }
    return std::nullopt;
}

}  // namespace

std::string ColourCountText(std::optional<int> bitsPerPixel, const QLocale& locale) {
    if (!bitsPerPixel || *bitsPerPixel <= 0) return std::string(kQueryFailedText);
    // Depths above 24 count as 24: 32 bits gives 16,777,216, and 16 bits gives 65,536.
    const int colourBits = std::min(*bitsPerPixel, 24);
    return Grouped(std::int64_t{1} << colourBits, locale);
}

std::string SystemVersionText(std::string_view osRelease, std::string_view kernelRelease) {
    constexpr std::string_view key = "VERSION_ID=";
    for (const QString& line : QString::fromUtf8(osRelease.data(), static_cast<qsizetype>(osRelease.size()))
                                   .split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String(key.data(), static_cast<qsizetype>(key.size())))) continue;
        QString value = line.mid(static_cast<qsizetype>(key.size())).trimmed();
        // Quotes are removed only when the first and last characters are the same kind of quote,
        // so VERSION_ID="12" gives 12.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        // An empty VERSION_ID does not count, and the search goes on before falling back to the
        // kernel.
        if (!value.isEmpty()) return value.toStdString();
    }
    // The kernel's release: the first two dot-separated numbers.
    const QString kernel =
        QString::fromUtf8(kernelRelease.data(), static_cast<qsizetype>(kernelRelease.size()));
    // The regex is built once. captured(0) is the whole match, so "6.1.0-18" gives "6.1".
    static const QRegularExpression majorMinor(QStringLiteral("^(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch match = majorMinor.match(kernel);
    return match.hasMatch() ? match.captured(0).toStdString() : std::string();
}

bool IsProblemText(std::string_view text) {
    // A failed query counts as a problem here, although ShownText keeps its text.
    return text.empty() || text == "0" || text == kQueryFailedText;
}

std::string ShownText(std::string_view text) {
    return text.empty() || text == "0" ? std::string("???") : std::string(text);
}

std::vector<std::pair<int, int>> TestCirclePoints(int width, int height) {
    std::vector<std::pair<int, int>> points;
    points.reserve(361);
    // k runs through 360 as well, so the last point equals the first and the circle closes. In a
    // 100 x 80 picture, k = 0 gives (90, 40).
    for (int k = 0; k <= 360; ++k) {
        const double angle = k * 2 * std::numbers::pi / 360;
        const double x = 0.5 * width + 0.4 * width * std::cos(angle);
        const double y = 0.5 * height + 0.4 * height * std::sin(angle);
        // nearbyint follows the current rounding mode, which defaults to rounding halves to even.
        points.emplace_back(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
    }
    return points;
}

std::string StoreWriteTest(settings::Registry& registry) {
    const std::string section = std::string(kTestSection) + "\\" + std::string(kTestKey);
    const std::string fresh = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    // Both the write's own result and the read-back must succeed; either failure gives "No
    // Access".
    const bool written = registry.RegWriteString(section, kTestKey, fresh);
    const bool readBack = registry.GetSettingString(section, kTestKey, "") == fresh;
    // The removal runs whatever the outcome, so no test value is left in the store.
    registry.RegDeleteSubKey(settings::kAppKey, kTestSection, kTestKey);
    return written && readBack ? "OK" : "No Access";
}

SystemFacts GatherSystemFacts(const std::string& settingsFile) {
    SystemFacts facts;
    const QString product = QSysInfo::prettyProductName();
    const QString kernel = QSysInfo::kernelVersion();
    // The kernel and architecture are added only when the product name is known; without a name
    // the system fact stays empty.
    if (!product.isEmpty()) {
        facts.system = product.toStdString();
        if (!kernel.isEmpty())
            facts.system += ", kernel " + kernel.toStdString() + " (" +
                            QSysInfo::currentCpuArchitecture().toStdString() + ")";
    }
    // If the file cannot be read, both memory facts stay empty. The screen facts are not set here;
    // the caller fills them in.
    QFile memInfo("/proc/meminfo");
    if (memInfo.open(QIODevice::ReadOnly)) {
        const QByteArray text = memInfo.readAll();
        facts.memoryTotalKiB = MemInfoValue(text, "MemTotal");
        facts.memoryAvailableKiB = MemInfoValue(text, "MemAvailable");
    }
    facts.settingsFile = settingsFile;
    // With no path, the state stays empty, and SystemFactsText shows no settings line.
    if (!settingsFile.empty()) {
        const QFileInfo file(QString::fromStdString(settingsFile));
        if (!file.exists())
            facts.settingsState = "not created yet; the first save creates it";
        else if (file.isWritable())
            facts.settingsState = "present, can be written";
        else
            facts.settingsState = "present, read-only: settings cannot be saved";
    }
    return facts;
}

std::string SystemFactsText(const SystemFacts& facts, const QLocale& locale) {
    std::string text;
    const auto line = [&](std::string_view name, const std::string& value) {
        // Facts left empty produce no line, so a fully unknown machine gives "".
        if (value.empty()) return;
        text += std::string(name) + ": " + value + "\n";
    };
    line("System", facts.system);
    std::string screen;
    if (facts.screenPixels)
        screen = std::to_string(facts.screenPixels->first) + " x " +
                 std::to_string(facts.screenPixels->second) + " pixels";
    // A depth of zero or less is treated as unknown.
    if (facts.screenDepth && *facts.screenDepth > 0)
        screen += (screen.empty() ? "" : ", ") + std::to_string(*facts.screenDepth) + " bits per pixel";
    line("Screen", screen);
    std::string memory;
    if (facts.memoryTotalKiB) memory = MiB(*facts.memoryTotalKiB, locale) + " in all";
    if (facts.memoryAvailableKiB)
        memory += (memory.empty() ? "" : ", ") + MiB(*facts.memoryAvailableKiB, locale) + " available";
    line("Memory", memory);
    if (!facts.settingsFile.empty())
        line("Settings file",
             facts.settingsFile + (facts.settingsState.empty() ? "" : " (" + facts.settingsState + ")"));
    // Removes the newline after the last line.
    if (!text.empty()) text.pop_back();
    return text;
}

}  // namespace orv::ui::dialogs
