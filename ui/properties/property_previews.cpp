#include "ui/properties/property_previews.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <array>

#include "engine/form_previews.h"
#include "engine/galaxy_preview.h"
#include "shell/forms/form_helpers.h"
#include "shell/forms/window_access.h"
#include "shell/framebuffer_view.h"
#include "shell/titles.h"

namespace orv::ui::properties {
namespace {

using shell::forms::Control;
using shell::forms::ControlKind;

struct KindNames {
    std::string_view button;
    std::string_view caption;  // idle
    std::string_view list;     // the selection it needs; empty: none
    std::string_view missing;  // the message without a selection
};

constexpr std::array<KindNames, 3> kKinds{{
    {"cmdPreviewGal", "Preview Galaxy", "lstUniGalaxy", "Please select a Galaxy Type."},
    {"cmdPreviewComp", "Preview Comp", "lstCompGalaxy", "Please select a Composite Galaxy Type."},
    {"cmdPreviewUni", "Preview Universe", "", ""},
}};
constexpr std::array<PreviewKind, 3> kAllKinds{PreviewKind::Galaxy, PreviewKind::Composite,
                                               PreviewKind::Universe};

const KindNames& Names(PreviewKind kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The enabled state a control was given itself. A widget inside a disabled frame reports itself
// disabled, but comes back when the frame does; only its own state is worth keeping.
bool OwnEnabled(const Control& control) {
    if (QWidget* widget = control.widget()) return !widget->testAttribute(Qt::WA_ForceDisabled);
    if (QAction* action = control.action()) return action->isEnabled();
    return true;
}

void SetEnabled(QObject* object, bool enabled) {
    if (auto* widget = qobject_cast<QWidget*>(object))
        widget->setEnabled(enabled);
    else if (auto* action = qobject_cast<QAction*>(object))
        action->setEnabled(enabled);
}

}  // namespace

std::string_view IdleCaption(PreviewKind kind) {
    return Names(kind).caption;
}

PropertyPreviews::PropertyPreviews(shell::ShellSession& session, PreviewWindow& window)
    : session_(session), window_(window) {
    for (const PreviewKind kind : kAllKinds)
        if (QPushButton* b = button(kind))
            connect(b, &QPushButton::clicked, this, [this, kind] { Click(kind); });
    // The list is locked while any preview runs, so a double click can only start one.
    if (auto* list = window_.PreviewForm().get<QListWidget>("lstCompGalaxy"))
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { Click(PreviewKind::Composite); });
}

QPushButton* PropertyPreviews::button(PreviewKind kind) const {
    return window_.PreviewForm().get<QPushButton>(Names(kind).button);
}

void PropertyPreviews::Click(PreviewKind kind) {
    // A narrow button shows its caption on two lines.
    if (QPushButton* b = button(kind)) Preview(kind, b->text().simplified() == Q(Names(kind).caption));
}

void PropertyPreviews::Preview(PreviewKind kind, bool start) {
    engine::RunFlags& flags = session_.ctx.Flags;
    if (!start) {
        if (running_) flags.EffectAbortFlag = true;
        return;
    }
    // One engine loop at a time: a second one nested in the first's frame wait would leave the
    // first running unseen once the second ends.
    if (running_) return;
    flags.StopFlag = false;
    if (!hasSelection(kind)) return;

    lockWindow(kind);
    running_ = kind;
    flags.EffectAbortFlag = false;
    runEngine(kind);
    running_.reset();
    // The window comes back only now that the engine has returned, so that nothing can start a
    // second preview while the first is still finishing its frame.
    unlockWindow(kind);

    if (closePending_) {
        closePending_ = false;
        // Closed from the event loop, once the click that ran the preview has unwound: the window
        // may delete itself when it closes.
        QWidget* w = &window_.PreviewForm().window();
        QTimer::singleShot(0, w, [w] { w->close(); });
    }
}

bool PropertyPreviews::RequestClose() {
    if (!running_) return true;
    session_.ctx.Flags.EffectAbortFlag = true;
    closePending_ = true;
    return false;
}

bool PropertyPreviews::hasSelection(PreviewKind kind) {
    const KindNames& names = Names(kind);
    if (names.list.empty()) return true;
    auto* list = window_.PreviewForm().get<QListWidget>(names.list);
    if (list && list->currentRow() >= 0) return true;
    window_.PreviewMessages().Show(names.missing, shell::kProductName, settings::MessageIcon::Information,
                                   settings::MessageButtons::Ok);
    if (list) list->setFocus();
    return false;
}

// Everything but frames, labels and the preview's own button is locked, the menus included: the
// menus can exit, reset the tables to a factory set or load a template under the running
// preview. What each control was before is kept, so that the stop gives back exactly the states
// the window's own rules had set (the tour boxes disabled while touring is off, for example).
void PropertyPreviews::lockWindow(PreviewKind kind) {
    const shell::forms::Form& form = window_.PreviewForm();
    saved_.clear();
    for (const Control& control : form.controls())
        if (control.object) saved_.push_back({control.object, OwnEnabled(control)});
    shell::forms::DisableFormControls(form, true, Names(kind).button);
    for (const Control& control : form.controls())
        if (control.object && control.kind() == ControlKind::Menu) SetEnabled(control.object, false);
    if (QPushButton* b = button(kind)) {
        idleText_ = b->text();
        shell::forms::SetCaption(*b, "Stop");
        window_.SetCancelButton(b);
    }
}

void PropertyPreviews::unlockWindow(PreviewKind kind) {
    for (const SavedState& state : saved_)
        if (state.object) SetEnabled(state.object, state.enabled);
    saved_.clear();
    if (QPushButton* b = button(kind)) shell::forms::SetCaption(*b, idleText_);
    window_.SetCancelButton(window_.PreviewForm().get<QPushButton>("cmdDismiss"));
}

void PropertyPreviews::runEngine(PreviewKind kind) {
    const shell::forms::Form& form = window_.PreviewForm();
    // A framebuffer view is no QObject subclass of its own: qobject_cast cannot tell it apart.
    auto* pic = dynamic_cast<shell::FramebufferView*>(form.find("picPreview"));
    if (!pic) return;
    engine::EngineContext& ctx = session_.ctx;
    shell::QtFrameHost& host = session_.host;
    shell::HostSurface& surface = pic->Surface();
    // The picture box measures in twips, like every picture box of the window.
    surface.SetUnitsPerPixel(ctx.Shell.TwipsPerPixelX, ctx.Shell.TwipsPerPixelY);
    engine::PixelSurface* const surfaceBefore = ctx.Display.SurfaceDC;
    const shell::PresenterScope presenting(host, pic);

    const settings::UniversePage& page = window_.PreviewPage();
    if (kind == PreviewKind::Universe) {
        // Without a stored frame delay (the configuration mode has none) the universe would be
        // drawn as fast as the processor allows; it gets the galaxy preview's shortest frame.
        const engine::Long wanted = ctx.Pacing.FrameDelay;
        const bool raise = wanted < engine::kPreviewFrameFloorMs;
        if (raise) ctx.Pacing.FrameDelay = engine::kPreviewFrameFloorMs;
        engine::PreviewUniverseFromForm(ctx, surface, page);
        if (raise && ctx.Pacing.FrameDelay == engine::kPreviewFrameFloorMs) ctx.Pacing.FrameDelay = wanted;
    } else {
        auto* list = form.get<QListWidget>(Names(kind).list);
        const int index = list ? list->currentRow() : -1;
        engine::PreviewGalaxyFromForm(ctx, surface, page, index, kind == PreviewKind::Composite);
    }

    pic->Present();
    // The picture box dies with the window; the engine must not keep drawing into it.
    ctx.Display.SurfaceDC = surfaceBefore;
}

}  // namespace orv::ui::properties
