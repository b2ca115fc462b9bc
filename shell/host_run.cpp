#include "shell/host_run.h"

namespace orv::shell {

void RunFactoryStep(engine::EngineContext& ctx, const ShellServices& services) {
    if (ctx.Settings.GetSettingInt("General", "AnimationType", -1) != -1) return;
    services.settings.LoadFactorySet(ctx.Tables, 0);
    services.settings.SaveAllGalaxyTypes(ctx.Settings, ctx.Tables);
    services.settings.SaveAllComposites(ctx.Settings, ctx.Tables);
}

void RunHostLoop(HostKind kind, engine::EngineContext& ctx, const ShellServices& services,
                 engine::PixelSurface& surface, MessageBoxView* message) {
    const bool preview = kind == HostKind::Preview;
    ctx.Display.SurfaceDC = &surface;
    ctx.Display.DisplaySurface = &surface;
    services.engine.InitDisplayParameters(ctx, surface, preview);
    if (message) SetupMessageArea(ctx, *message, !preview);

    // The program window clears before the factory step, the saver after it; the preview has
    // neither and runs on the readers' defaults when nothing is stored.
    if (kind == HostKind::ProgramWindow) {
        ClearDisplay(ctx);
        RunFactoryStep(ctx, services);
    } else if (kind == HostKind::Saver) {
        RunFactoryStep(ctx, services);
        ClearDisplay(ctx);
    }

    while (!ctx.Flags.StopFlag) {
        services.engine.LoadUniverseSettings(ctx, preview);
        services.engine.PrepareDrawingSurface(surface);
        services.engine.RunUniverse(ctx);
    }
}

}  // namespace orv::shell
