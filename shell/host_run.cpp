#include "shell/host_run.h"

#include "settings/record_persistence.h"

namespace orv::shell {

void RunFactoryStep(engine::EngineContext& ctx, const settings::FactoryGalaxyTables& factory) {
    if (ctx.Settings.GetSettingInt("General", "AnimationType", -1) != -1) return;
    settings::LoadFactorySet(ctx.Tables, factory, 0);
    // An earlier start has stored the set already: reading it costs far less than a write, which
    // would open the store for writing and wait for the disk, for nothing.
    if (settings::RegistryHoldsAllRecords(ctx.Settings, ctx.Tables)) return;
    // One batch for both tables: one durable commit at every start instead of two, and never the
    // galaxy types of one start beside the composites of another.
    auto batch = ctx.Settings.Transaction(settings::kHiveUser);
    if (settings::SaveAllGalaxyTypes(ctx.Settings, ctx.Tables) &&
        settings::SaveAllComposites(ctx.Settings, ctx.Tables))
        batch.commit();
}

void RunHostLoop(HostKind kind, engine::EngineContext& ctx, const EngineCalls& engine,
                 const settings::FactoryGalaxyTables& factory, engine::PixelSurface& surface,
                 MessageBoxView* message) {
    const bool preview = kind == HostKind::Preview;
    ctx.Display.SurfaceDC = &surface;
    ctx.Display.DisplaySurface = &surface;
    {
        // The advanced values the display is set up from belong to one save too.
        const auto snapshot = ctx.Settings.ReadSnapshot(settings::kHiveUser);
        engine.InitDisplayParameters(ctx, surface, preview);
    }
    if (message) SetupMessageArea(ctx, *message, !preview);

    // The program window clears before the factory step, the saver after it; the preview has
    // neither and runs on the readers' defaults when nothing is stored.
    if (kind == HostKind::ProgramWindow) {
        ClearDisplay(ctx);
        RunFactoryStep(ctx, factory);
    } else if (kind == HostKind::Saver) {
        RunFactoryStep(ctx, factory);
        ClearDisplay(ctx);
    }

    while (!ctx.Flags.StopFlag) {
        {
            // The properties window may save while the settings load: one snapshot keeps the
            // universe values, galaxy types and composites of one save together.
            const auto snapshot = ctx.Settings.ReadSnapshot(settings::kHiveUser);
            engine.LoadUniverseSettings(ctx, preview);
        }
        engine.PrepareDrawingSurface(surface);
        engine.RunUniverse(ctx);
    }
}

}  // namespace orv::shell
