// What the system diagnostics window reports, as plain functions: the colour count of a depth,
// the rule that marks a missing value, the points of the test circle, the store's write test and
// the system's facts that "Complete System Info" shows.
#pragma once

#include <QLocale>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/registry.h"

namespace orv::ui::dialogs {

// The text a box shows when the system did not answer a query.
inline constexpr std::string_view kQueryFailedText = "query failed";

// The number of colours a display of that many bits per pixel shows, digits grouped as the locale
// groups them: 2 to the power of the bits up to 24, and 16,777,216 for 24 bits and more, whose
// further bits carry no colour. No depth, or none above 0, is a failed query.
std::string ColourCountText(std::optional<int> bitsPerPixel, const QLocale& locale = QLocale());

// The system's version number: VERSION_ID of the os-release text (quotes taken off) when it has
// one, else the major and minor number of the kernel's release ("6.1" of "6.1.0-18-amd64"); "" when
// neither is known.
std::string SystemVersionText(std::string_view osRelease, std::string_view kernelRelease);

// Boxes 0 to 3: a text that is empty or exactly "0" is shown as "???" on red; a failed query
// keeps its text, also on red.
bool IsProblemText(std::string_view text);
std::string ShownText(std::string_view text);

// The test circle: 361 points, 0 to 360 degrees, centred in a picture of w x h pixels with radii of
// 0.4 of each, rounded to the nearest pixel (halves to even); y grows downwards.
std::vector<std::pair<int, int>> TestCirclePoints(int width, int height);

// Writes a fresh test value to the user's store, reads it back and removes it again: "OK" when the
// store held exactly what was written, "No Access" otherwise. A value left by an earlier test can
// therefore never make a store that refuses writes pass.
std::string StoreWriteTest(settings::Registry& registry);

// The facts "Complete System Info" shows; a fact the system did not give is empty.
struct SystemFacts {
    std::string system;  // operating system and kernel
    std::optional<std::pair<int, int>> screenPixels;
    std::optional<int> screenDepth;  // bits per pixel
    std::optional<std::int64_t> memoryTotalKiB;
    std::optional<std::int64_t> memoryAvailableKiB;
    std::string settingsFile;   // the user's settings file
    std::string settingsState;  // whether it exists and can be written
};

// The facts of this machine, with the settings file at that path.
SystemFacts GatherSystemFacts(const std::string& settingsFile);

// One line per known fact, numbers grouped as the locale groups them; "" when none is known.
std::string SystemFactsText(const SystemFacts& facts, const QLocale& locale = QLocale());

}  // namespace orv::ui::dialogs
