#include "shell/host_run.h"

#include <vector>

#include "settings/record_persistence.h"
#include "settings/whole_settings.h"

namespace orv::shell {
namespace {

// Loads the factory set 0 into the tables when no settings exist yet, and gives the values of it
// the store lacks: those are to be stored. A store that holds them all (an earlier start stored
// them) is not written, which would open it for writing and wait for the disk, for nothing.
std::vector<settings::StoredRecordValue> FactoryValuesDue(engine::EngineContext& ctx,
                                                          const settings::FactoryGalaxyTables& factory) {
    if (ctx.Settings.GetSettingInt(settings::kGeneralSection, settings::kSettingsMarker, -1) != -1) return {};
    return settings::MissingFactoryValues(ctx.Settings, ctx.Tables, factory).values;
}

}  // namespace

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
        std::vector<settings::StoredRecordValue> due;
        {
            const auto snapshot = ctx.Settings.ReadSnapshot(settings::kHiveUser);
            const settings::Registry::RememberedReads once(ctx.Settings);
            due = FactoryValuesDue(ctx, factory);
            if (due.empty()) engine.LoadUniverseSettings(ctx, preview);
        }
        if (!due.empty()) settings::StoreMissingRecordValues(ctx.Settings, due);
        loaded = due.empty();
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
