// `frmSystemDiag`, the modal dialog "System Diagnostics": the screen's size in twips, its twips
// per pixel and colour count, the operating system, whether the user's settings can be written,
// and a test circle of single pixels. "Complete System Info" shows the system's facts; nothing
// is started and nothing read from the store is run.
#pragma once

#include <QDialog>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>

#include "settings/message_box.h"
#include "shell/forms/form.h"
#include "ui/common/properties_view.h"
#include "ui/common/ui_session.h"
#include "ui/dialogs/diagnostics_facts.h"

namespace orv::ui::dialogs {

// Opens the window modally over the properties window; every opening computes everything afresh.
void ShowSystemDiagnostics(UiSession& session, PropertiesView& properties);

// What the window asks of the display and the system; the program's are read from the primary
// screen and the machine, tests give their own.
struct DiagnosticsSources {
    std::optional<QSize> screenPixels;  // the screen's size in pixels
    std::optional<int> screenDepth;     // bits per pixel
    std::string systemVersion;          // the operating system's name and version
    std::function<SystemFacts()> systemFacts;
};
DiagnosticsSources SystemDiagnosticsSources();

class DiagnosticsWindow : public QDialog {
    Q_OBJECT

public:
    DiagnosticsWindow(UiSession& session, settings::MessageBoxHost& messages, DiagnosticsSources sources,
                      QWidget* parent = nullptr);
    ~DiagnosticsWindow() override;

    const shell::forms::Form& form() const { return *form_; }
    // The text of `txtDiagnostics`(index) and whether it is marked as a problem.
    QString boxText(int index) const;
    bool boxMarked(int index) const;

    void cmdSysInfo_Click();
    void done(int result) override;

private:
    void buildControls();
    void runDiagnostics();
    void setBox(int index, const std::string& text, bool problemRule);

    UiSession& session_;
    settings::MessageBoxHost& messages_;
    DiagnosticsSources sources_;
    std::unique_ptr<shell::forms::Form> form_;
};

}  // namespace orv::ui::dialogs
