#include "shell/services.h"

#include <chrono>
#include <cstdio>

namespace orv::shell {
namespace {

class UnavailablePropertiesWindow final : public PropertiesWindow {
public:
    bool Show(bool) override {
        std::fputs("Orrivane: the configuration window is not part of this build.\n", stderr);
        return false;
    }
};

// Until the universe run is built, a host's run waits for events and returns when it is told to,
// so that the windows answer the user as they will with the animation.
void IdleUniverseRun(engine::EngineContext& ctx) {
    static bool told = false;
    if (!told) {
        std::fputs("Orrivane: the universe animation is not part of this build.\n", stderr);
        told = true;
    }
    while (!ctx.Flags.StopFlag && !ctx.Flags.EffectAbortFlag) {
        ctx.Host.PumpMessages();
        if (ctx.Shell.RunMode == 2 && !ctx.Host.IsWindowAlive(ctx.Shell.PreviewHostWnd))
            ctx.Flags.StopFlag = true;
        if (!ctx.Flags.StopFlag && !ctx.Flags.EffectAbortFlag) ctx.Host.WaitForEvents(40);
    }
    ctx.Flags.EffectAbortFlag = false;
}

}  // namespace

ShellServices DefaultShellServices() {
    ShellServices s;
    s.engine.BuildTrigTables = [](engine::TrigTables&) {};
    s.engine.InitDisplayParameters = [](engine::EngineContext&, const engine::PixelSurface&, bool) {};
    s.engine.LoadUniverseSettings = [](engine::EngineContext&, bool) {};
    s.engine.PrepareDrawingSurface = [](engine::PixelSurface& surface) { surface.Clear(); };
    s.engine.RunUniverse = IdleUniverseRun;

    s.settings.MigrateSettingsToCurrentUser = [](settings::Registry&, settings::SettingsTables&) {};
    s.settings.ApplyTemplateToRegistry = [](settings::Registry&, const std::string&) {};

    s.properties = std::make_shared<UnavailablePropertiesWindow>();
    s.system = platform::MakeLinuxSaverSystem();
    s.monotonicSeconds = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    return s;
}

}  // namespace orv::shell
