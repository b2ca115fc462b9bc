#include "ui/properties/property_previews.h"

#include <QListWidget>
#include <QPushButton>
#include <array>

#include "engine/form_previews.h"
#include "engine/galaxy_preview.h"
#include "shell/engine_run_scope.h"
#include "shell/forms/window_access.h"
#include "shell/framebuffer_view.h"
#include "shell/titles.h"

namespace orv::ui::properties {
namespace {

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

QWidget& PropertyPreviews::window() const {
    return window_.PreviewForm().window();
}

bool PropertyPreviews::Running() const {
    return shell::EngineRunScope::Running(window());
}

QPushButton* PropertyPreviews::button(PreviewKind kind) const {
    return window_.PreviewForm().get<QPushButton>(Names(kind).button);
}

void PropertyPreviews::Click(PreviewKind kind) {
    // While a preview runs every other button and the list are locked: the click is on its "Stop".
    Preview(kind, !Running());
}

void PropertyPreviews::Preview(PreviewKind kind, bool start) {
    if (!start) {
        shell::EngineRunScope::StopRun(window());
        return;
    }
    if (Running() || !hasSelection(kind)) return;

    // The window comes back only once the engine has returned (at the end of this scope), so that
    // nothing can start a second preview while the first is still finishing its frame.
    const shell::EngineRunScope run(session_.ctx.Flags, window(),
                                    shell::EngineRunScope::StopWith::EffectAbortFlag,
                                    {&window_.PreviewForm(), Names(kind).button});
    showRunning(kind);
    runEngine(kind);
    showIdle(kind);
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

// The running preview's button shows "Stop" and is the one Esc presses.
void PropertyPreviews::showRunning(PreviewKind kind) {
    if (QPushButton* b = button(kind)) {
        idleText_ = b->text();
        shell::forms::SetCaption(*b, "Stop");
        window_.SetCancelButton(b);
    }
}

void PropertyPreviews::showIdle(PreviewKind kind) {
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
