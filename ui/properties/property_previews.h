// The properties window's live previews: the selected galaxy type, the selected composite or the
// whole universe of the universe page, drawn by the engine into the window's picture box from the
// values in memory and on the page, before anything is saved. Each preview runs inside the click
// that starts it; the engine yields to the event loop once per frame, so the window stays
// responsive and a second click on the same button (now "Stop") ends it.
#pragma once

#include <QObject>
#include <QString>
#include <string_view>

#include "settings/message_box.h"
#include "settings/universe_page.h"
#include "shell/forms/form.h"
#include "shell/session.h"

class QPushButton;

namespace orv::ui::properties {

// What the previews need of the window they run in. Controls are found in the form by their
// names: the buttons cmdPreviewGal, cmdPreviewComp, cmdPreviewUni and cmdDismiss, the picture box
// picPreview (a shell::FramebufferView) and the lists lstUniGalaxy and lstCompGalaxy.
class PreviewWindow {
public:
    virtual ~PreviewWindow() = default;

    // Every control of the window, in creation order: a preview locks them all but its button.
    virtual const shell::forms::Form& PreviewForm() const = 0;
    // The universe page as it stands, unsaved edits included.
    virtual const settings::UniversePage& PreviewPage() const = 0;
    // Shows the message that a preview needs a selection.
    virtual settings::MessageBoxHost& PreviewMessages() = 0;
    // The button that Esc presses from now on: the running preview's button while a preview runs,
    // cmdDismiss again after it.
    virtual void SetCancelButton(QPushButton* button) = 0;
};

enum class PreviewKind { Galaxy, Composite, Universe };

class PropertyPreviews final : public QObject {
public:
    // Connects the three preview buttons and the double click on a composite. Build it once the
    // window's controls exist; it must not outlive the window.
    PropertyPreviews(shell::ShellSession& session, PreviewWindow& window);

    // A click on the kind's button: starts its preview when none runs, else stops the running one
    // (whatever the button shows). The composite list's double click is the same as a click on
    // cmdPreviewComp.
    void Click(PreviewKind kind);

    // Starts (true) or stops (false) one kind of preview. A start returns when the preview has
    // ended; a stop only asks the running preview to end, and the starting call puts the window
    // back as it was once the engine has returned.
    void Preview(PreviewKind kind, bool start);

    // True while a preview's engine loop is on the stack. Closing the window meanwhile ends the
    // preview and closes the window once the engine has returned (shell::EngineRunScope).
    bool Running() const;

private:
    QWidget& window() const;
    QPushButton* button(PreviewKind kind) const;
    bool hasSelection(PreviewKind kind);
    void showRunning(PreviewKind kind);
    void showIdle(PreviewKind kind);
    void runEngine(PreviewKind kind);

    shell::ShellSession& session_;
    PreviewWindow& window_;
    QString idleText_;  // the running button's caption as the window laid it out
};

// The idle caption of a kind's button, which shows "Stop" while its preview runs.
std::string_view IdleCaption(PreviewKind kind);

}  // namespace orv::ui::properties
