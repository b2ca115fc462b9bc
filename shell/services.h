// What the shell calls of the engine and of the properties window (which lives above the shell),
// gathered in one place so that tests and benchmarks can put recording or quick stand-ins in.
// DefaultShellServices (services.cpp) wires in the engine's real functions.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/context.h"
#include "engine/pixel_surface.h"
#include "settings/galaxy_type.h"
#include "settings/registry.h"

namespace orv::shell {

// The engine's part of start-up and of every host's run loop.
struct EngineCalls {
    std::function<void(engine::TrigTables&)> BuildTrigTables;
    std::function<void(engine::EngineContext&, const engine::PixelSurface&, bool isPreview)>
        InitDisplayParameters;
    std::function<void(engine::EngineContext&, bool reduced)> LoadUniverseSettings;
    std::function<void(engine::PixelSurface&)> PrepareDrawingSurface;
    // Plays universe cycles until StopFlag or EffectAbortFlag is set (it clears the latter).
    std::function<void(engine::EngineContext&)> RunUniverse;
};

// The configuration window, opened by "/C", an empty command line or a key in the program window.
class PropertiesWindow {
public:
    virtual ~PropertiesWindow() = default;
    // Shows the window; a modal show returns when it has closed. False when no window opened.
    virtual bool Show(bool modal) = 0;
};

struct ShellServices {
    EngineCalls engine;
    std::shared_ptr<PropertiesWindow> properties;
    // Seconds of a monotonic clock, for the saver's mouse-move rule.
    std::function<double()> monotonicSeconds;
};

// The services of this build.
ShellServices DefaultShellServices();

}  // namespace orv::shell
