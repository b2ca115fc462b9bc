/*
 * Adapts the Qt properties form to the shell's PropertiesWindow interface. Each Show builds a
 * fresh frmProps from the stored session and openers, loads it, and either returns at once or,
 * when modal, spins a local event loop until the form is destroyed. MakePropertiesWindow installs
 * the F1 help key before handing out the window.
 */
#include "ui/properties/properties_window.h"

#include <QEventLoop>
#include <QPointer>

#include "ui/help/help.h"
#include "ui/properties/frm_props.h"

namespace orv::ui::properties {
namespace {

class QtPropertiesWindow final : public shell::PropertiesWindow {
public:
    QtPropertiesWindow(shell::ShellSession& session, WindowOpeners openers)
        : session_(session), openers_(std::move(openers)) {}

    bool Show(bool modal) override {
        auto* window = new frmProps(UiSession{session_, openers_});
        // Closing the form deletes it, which emits destroyed. That signal is what ends the modal
        // loop below.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->Load();
        if (!modal) {
            window->show();
            return true;
        }
        QPointer<frmProps> alive(window);
        QEventLoop loop;
        // The connection is made before show, so a close that happens during show is still caught.
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        // If the form was already destroyed, its quit came before exec and exec would not see it.
        // The QPointer check skips the loop in that case.
        if (alive) loop.exec();
        // Show reports true on every path.
        return true;
    }

private:
    shell::ShellSession& session_;
    WindowOpeners openers_;
};

}  // namespace

std::shared_ptr<shell::PropertiesWindow> MakePropertiesWindow(shell::ShellSession& session,
                                                              WindowOpeners openers) {
    // F1 opens the help of the focused control in every window the configuration opens, the
    // editors and dialogs as much as this one.
    help::InstallHelpKey();
    return std::make_shared<QtPropertiesWindow>(session, std::move(openers));
}

}  // namespace orv::ui::properties
