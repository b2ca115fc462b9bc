/*
 * Starts the program through the shell's Main, passing the command line and a factory that builds
 * the properties window with the default window openers.
 */
#include "shell/startup.h"
#include "ui/properties/properties_window.h"
#include "ui/properties/window_openers.h"

int main(int argc, char** argv) {
    orv::shell::StartupOptions options;
    // Takes the shell's session and captures nothing.
    options.makeProperties = [](orv::shell::ShellSession& session) {
        return orv::ui::properties::MakePropertiesWindow(session,
                                                         orv::ui::properties::DefaultWindowOpeners());
    };
    return orv::shell::Main(argc, argv, std::move(options));
}
