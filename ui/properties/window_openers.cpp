/*
 * Builds the default set of window-opening functions, binding each WindowOpeners slot to the
 * editor or dialog function that shows that window.
 */
#include "ui/properties/window_openers.h"

#include "ui/dialogs/about_window.h"
#include "ui/dialogs/advanced_settings.h"
#include "ui/dialogs/diagnostics_window.h"
#include "ui/dialogs/welcome_window.h"
#include "ui/editors/structure_editors.h"
#include "ui/editors/template_file_dialog.h"

namespace orv::ui::properties {

// Returns a new value on each call, so a caller may replace one opener in its copy without
// touching the copies of others.
WindowOpeners DefaultWindowOpeners() {
    WindowOpeners openers;
    openers.showLevels = editors::ShowLevels;
    openers.showUserDefIfs = editors::ShowUserDefIfs;
    openers.showMolecule = editors::ShowMolecule;
    openers.showFileDialog = editors::ShowFileDialog;
    openers.showAdvancedSettings = dialogs::ShowAdvancedSettings;
    openers.showSystemDiagnostics = dialogs::ShowSystemDiagnostics;
    openers.showAbout = dialogs::ShowAbout;
    openers.showWelcomeAndReset = dialogs::ShowWelcomeAndReset;
    return openers;
}

}  // namespace orv::ui::properties
