#include "shell/services.h"

#include <chrono>
#include <cstdio>

#include "engine/display.h"
#include "engine/frame_pacing.h"
#include "engine/universe_settings.h"

namespace orv::shell {
namespace {

class UnavailablePropertiesWindow final : public PropertiesWindow {
public:
    bool Show(bool) override {
        std::fputs("Orrivane: the configuration window is not part of this build.\n", stderr);
        return false;
    }
};

// Until the universe run is built, a host's run shows empty frames, paced like the engine's, and
// returns when it is told to, so that the windows answer the user as they will with the animation.
void IdleUniverseRun(engine::EngineContext& ctx) {
    static bool told = false;
    if (!told) {
        std::fputs("Orrivane: the universe animation is not part of this build.\n", stderr);
        told = true;
    }
    while (!ctx.Flags.EffectAbortFlag) {
        ctx.Pacing.LastFrameTick = ctx.Host.TickCount();
        if (engine::EndFrame(ctx)) break;
    }
    ctx.Flags.EffectAbortFlag = false;
}

}  // namespace

ShellServices DefaultShellServices() {
    ShellServices s;
    s.engine.BuildTrigTables = engine::BuildTrigTables;
    s.engine.InitDisplayParameters = engine::InitDisplayParameters;
    s.engine.LoadUniverseSettings = engine::LoadUniverseSettings;
    s.engine.PrepareDrawingSurface = engine::PrepareDrawingSurface;
    s.engine.RunUniverse = IdleUniverseRun;

    s.properties = std::make_shared<UnavailablePropertiesWindow>();
    s.system = platform::MakeLinuxSaverSystem();
    s.monotonicSeconds = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    return s;
}

}  // namespace orv::shell
