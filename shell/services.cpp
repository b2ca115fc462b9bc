/*
 * Builds the services of this build: the engine's real start-up and run functions, a properties
 * window that only reports its absence, and a steady-clock reading in seconds.
 */
#include "shell/services.h"

#include <chrono>
#include <cstdio>

#include "engine/display.h"
#include "engine/universe_run.h"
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

}  // namespace

ShellServices DefaultShellServices() {
    ShellServices s;
    s.engine.BuildTrigTables = engine::BuildTrigTables;
    s.engine.InitDisplayParameters = engine::InitDisplayParameters;
    s.engine.LoadUniverseSettings = engine::LoadUniverseSettings;
    s.engine.PrepareDrawingSurface = engine::PrepareDrawingSurface;
    s.engine.RunUniverse = engine::RunUniverse;

    s.properties = std::make_shared<UnavailablePropertiesWindow>();
    // steady_clock never jumps with the time of day, which the saver's mouse-move count relies on.
    s.monotonicSeconds = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    return s;
}

}  // namespace orv::shell
