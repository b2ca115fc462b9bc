// Start-up: prepares what every window relies on, chooses the mode from the program's files and the
// command line, and opens the one window that runs the program from then on.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/store.h"
#include "shell/command_line.h"
#include "shell/services.h"
#include "shell/session.h"

namespace orv::shell {

// What start-up is given besides the command line; tests replace parts of it.
struct StartupOptions {
    // The settings store; none opens the user's own store.
    std::unique_ptr<platform::Store> store;
    // The services of the other subsystems.
    std::function<ShellServices()> makeServices = DefaultShellServices;
    // What lies beside the program file; none looks beside the running program.
    std::function<ProgramFiles()> probeProgramFiles;
    // The configuration window, built once the session exists (the shell cannot name the windows
    // built above it); none keeps the services' own.
    std::function<std::shared_ptr<PropertiesWindow>(ShellSession&)> makeProperties;
};

// Clears StopFlag and opens the program window or, in run mode 1, the full-screen saver, telling
// the system first that a screen saver runs; the saver draws inside `hostWindow` when a host named
// one (0: the one named cannot take it, which is said, and the exit code is 1). Returns the exit
// code once the window has closed.
int ShowDisplayWindow(ShellSession& session, std::optional<std::uint32_t> hostWindow = std::nullopt);

// True when a top-level window has exactly this title.
bool IsWindowOpen(std::string_view caption);

// The program's entry: argc and argv as main() got them. Returns the process's exit code.
int Main(int argc, char** argv, StartupOptions options = {});

}  // namespace orv::shell
