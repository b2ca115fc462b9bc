// What every configuration window is given: the shell's session (engine context with the run
// flags, the settings store and tables, the frame host, the factory tables, the current template,
// twips per pixel) and the windows the properties window opens. The openers are plain functions so
// that each window can be built and tested with stand-ins for the others; the program wires in the
// real ones (ui/properties).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "settings/whole_settings.h"
#include "shell/session.h"
#include "ui/common/properties_view.h"
#include "ui/common/staged_values.h"

namespace orv::ui {

// The arguments of the template file dialog, as the File menu calls it.
struct FileDialogRequest {
    bool open = true;         // true: "Open"; false: "Save"
    bool runTransfer = true;  // import or export the chosen file through the properties window
    std::string title;
    std::string filter;            // "Galaxy Templates (*.orv)|*.orv|All Files (*.*)|*.*|"
    std::string defaultExtension;  // "orv"
};

struct FileDialogResult {
    bool accepted = false;
    std::string fullFileName;
};

struct UiSession;

// The windows the properties window opens, each modal over it and given the window's own session.
// A missing opener means the window is not available; the caller then does nothing. Tests put
// recording stand-ins in; the program takes DefaultWindowOpeners (ui/properties).
struct WindowOpeners {
    std::function<void(UiSession&, PropertiesView&, int typeIndex)> showLevels;
    std::function<void(UiSession&, PropertiesView&, int typeIndex)> showUserDefIfs;
    std::function<void(UiSession&, PropertiesView&, int typeIndex)> showMolecule;
    std::function<FileDialogResult(UiSession&, PropertiesView&, const FileDialogRequest&)> showFileDialog;
    std::function<void(UiSession&, PropertiesView&)> showAdvancedSettings;
    std::function<void(UiSession&, PropertiesView&)> showSystemDiagnostics;
    std::function<void(UiSession&, PropertiesView&)> showAbout;
    // The first opening for a user: the welcome window, which ends with the properties window
    // either reset to factory set 0 or loaded from the store. The last argument: whether the store
    // holds the user's settings, as the properties window found it (settings::FindStoredSettings).
    std::function<void(UiSession&, PropertiesView&, bool usersSettings)> showWelcomeAndReset;
};

struct UiSession {
    shell::ShellSession& shell;
    WindowOpeners openers;
    StagedValues staged = {};  // held for the properties window's Accept (ui/common/staged_values.h)
};

}  // namespace orv::ui
