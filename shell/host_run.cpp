#include "shell/host_run.h"

#include "settings/record_persistence.h"

namespace orv::shell {
namespace {

// Loads the factory set 0 into the tables when no settings exist yet: true when the store does not
// hold that set exactly so already and it is to be stored.
bool FactorySetDue(engine::EngineContext& ctx, const settings::FactoryGalaxyTables& factory) {
    if (ctx.Settings.GetSettingInt("General", "AnimationType", -1) != -1) return false;
    settings::LoadFactorySet(ctx.Tables, factory, 0);
    // An earlier start has stored the set already: reading it costs far less than a write, which
    // would open the store for writing and wait for the disk, for nothing.
    return !settings::RegistryHoldsAllRecords(ctx.Settings, ctx.Tables);
}

void StoreFactorySet(engine::EngineContext& ctx) {
    // One batch for both tables: one durable commit at every start instead of two, and never the
    // galaxy types of one start beside the composites of another.
    auto batch = ctx.Settings.Transaction(settings::kHiveUser);
    if (settings::SaveAllGalaxyTypes(ctx.Settings, ctx.Tables) &&
        settings::SaveAllComposites(ctx.Settings, ctx.Tables))
        batch.commit();
}

}  // namespace

void RunFactoryStep(engine::EngineContext& ctx, const settings::FactoryGalaxyTables& factory) {
    if (FactorySetDue(ctx, factory)) StoreFactorySet(ctx);
}

void RunHostLoop(HostKind kind, engine::EngineContext& ctx, const EngineCalls& engine,
                 const settings::FactoryGalaxyTables& factory, engine::PixelSurface& surface,
                 MessageBoxView* message, const std::function<void()>& started) {
    const bool preview = kind == HostKind::Preview;
    ctx.Display.SurfaceDC = &surface;
    ctx.Display.DisplaySurface = &surface;
    {
        // The advanced values the display is set up from belong to one save too.
        const auto snapshot = ctx.Settings.ReadSnapshot(settings::kHiveUser);
        engine.InitDisplayParameters(ctx, surface, preview);
    }
    if (message) SetupMessageArea(ctx, *message, !preview);

    // The program window and the saver clear the display and run the factory step; the preview
    // has neither and runs on the readers' defaults when nothing is stored. The step's check reads
    // the galaxy types and composites that the first load reads again: in one snapshot, the load
    // takes them from what the check read, so that the start reads each value once. When the set
    // is to be stored, the load waits for the batch and reads it back.
    bool loaded = false;
    if (!preview) {
        ClearDisplay(ctx);
        bool due = false;
        {
            const auto snapshot = ctx.Settings.ReadSnapshot(settings::kHiveUser);
            const settings::Registry::RememberedReads once(ctx.Settings);
            due = FactorySetDue(ctx, factory);
            if (!due) engine.LoadUniverseSettings(ctx, preview);
        }
        if (due) StoreFactorySet(ctx);
        loaded = !due;
    }
    if (started) started();

    while (!ctx.Flags.StopFlag) {
        if (!loaded) {
            // The properties window may save while the settings load: one snapshot keeps the
            // universe values, galaxy types and composites of one save together.
            const auto snapshot = ctx.Settings.ReadSnapshot(settings::kHiveUser);
            engine.LoadUniverseSettings(ctx, preview);
        }
        loaded = false;
        engine.PrepareDrawingSurface(surface);
        engine.RunUniverse(ctx);
    }
}

}  // namespace orv::shell
