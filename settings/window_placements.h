// Where the windows keep their placement (shell/forms/window_placement.h writes and reads it): the
// values "WindowState" and "WindowSize", in section "General" itself for the program window and in
// a section of its own below it for every other window that remembers where it was left.
#pragma once

#include <array>
#include <string_view>

namespace orv::settings {

inline constexpr std::string_view kWindowStateName = "WindowState";
inline constexpr std::string_view kWindowSizeName = "WindowSize";

// The section of each window, by window.
namespace placement {
inline constexpr std::string_view kProgramWindow = "General";
inline constexpr std::string_view kProperties = "General\\Main";
inline constexpr std::string_view kLevelsEditor = "General\\Levels";
inline constexpr std::string_view kIfsEditor = "General\\IFS";
inline constexpr std::string_view kMoleculeEditor = "General\\Atomics";
inline constexpr std::string_view kTemplateFileDialog = "General\\Template";
inline constexpr std::string_view kAdvancedSettings = "General\\Advanced";
inline constexpr std::string_view kDiagnostics = "General\\SystemDiag";
}  // namespace placement

// Every section above, for what looks at all of them (whether a store holds the user's settings).
inline constexpr std::array kWindowPlacementSections{
    placement::kProgramWindow,    placement::kProperties,     placement::kLevelsEditor,
    placement::kIfsEditor,        placement::kMoleculeEditor, placement::kTemplateFileDialog,
    placement::kAdvancedSettings, placement::kDiagnostics,
};

}  // namespace orv::settings
