// The names the windows carry. The saver's title marks a running saver (a second "/S" start looks
// for it), the properties window's title a running configuration.
#pragma once

#include <string>
#include <string_view>

namespace orv::shell {

inline constexpr std::string_view kProductName = "Orrivane";
// The version text, from the build (the top CMakeLists.txt sets it once).
inline constexpr std::string_view kVersionText = ORV_VERSION_TEXT;
inline constexpr std::string_view kPropertiesTitle = "Galaxy Properties";
inline constexpr std::string_view kHelpFileName = "Orrivane41.hlp";

// "Nuvex:Orrivane 4.1a": the full-screen saver, and the program window when it is resizable (full
// screen, it carries the product name alone).
inline std::string SaverTitle() {
    return "Nuvex:" + std::string(kProductName) + " " + std::string(kVersionText);
}

// "Nuvex:Preview Orrivane 4.1a": the hidden window of the preview inside the display settings.
inline std::string PreviewTitle() {
    return "Nuvex:Preview " + std::string(kProductName) + " " + std::string(kVersionText);
}

}  // namespace orv::shell
