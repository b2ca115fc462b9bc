// The rows of section "General" and the other small sections besides the marker
// (settings/whole_settings.h): the flags and tests the program writes there, the template file
// dialog's folder, and the sections in which its windows keep their placement. Every writer of
// these rows names them from here, and so does the salvage's check of a row (known_rows.h).
#pragma once

#include <array>
#include <string_view>

namespace orv::settings {

// In "General": set once the first run's welcome has been shown.
inline constexpr std::string_view kResetSettings = "ResetSettings";
// In "General": the store's own write test (Registry::TestRegistryWritable).
inline constexpr std::string_view kWriteTestValue = "TestRegWrite";
// The diagnostics window's write test: a value of this name in "General\" and this name, deleted
// right after it is read back.
inline constexpr std::string_view kDiagnosticsTestValue = "RegistryReadWriteTest";

// The folder the template file dialog showed last.
inline constexpr std::string_view kTemplateSection = "Template";
inline constexpr std::string_view kPathDriveValue = "Path_Drive";
inline constexpr std::string_view kPathDirValue = "Path_Dir";

// Where a window was left: its state and its frame, each in the window's own section.
inline constexpr std::string_view kWindowStateValue = "WindowState";
inline constexpr std::string_view kWindowSizeValue = "WindowSize";
inline constexpr std::string_view kProgramWindowPlacement = "General";
inline constexpr std::string_view kPropertiesPlacement = "General\\Main";
inline constexpr std::string_view kAdvancedPlacement = "General\\Advanced";
inline constexpr std::string_view kDiagnosticsPlacement = "General\\SystemDiag";
inline constexpr std::string_view kTemplateDialogPlacement = "General\\Template";
inline constexpr std::string_view kLevelsEditorPlacement = "General\\Levels";
inline constexpr std::string_view kIfsEditorPlacement = "General\\IFS";
inline constexpr std::string_view kMoleculeEditorPlacement = "General\\Atomics";
inline constexpr std::array kWindowPlacementSections{
    kProgramWindowPlacement,  kPropertiesPlacement,   kAdvancedPlacement,  kDiagnosticsPlacement,
    kTemplateDialogPlacement, kLevelsEditorPlacement, kIfsEditorPlacement, kMoleculeEditorPlacement,
};

}  // namespace orv::settings
