// The outer run loop, the one shape that the program window, the full-screen saver and the preview
// inside the display settings share: set up the display, show the message, fill the settings when
// none exist yet, then load the stored universe and let the engine animate it, again and again,
// until StopFlag is set. A universe run that ends for EffectAbortFlag is followed by a new one with
// the settings read anew.
#pragma once

#include <functional>

#include "engine/context.h"
#include "engine/pixel_surface.h"
#include "settings/factory_galaxy_types.h"
#include "shell/message_area.h"
#include "shell/services.h"

namespace orv::shell {

enum class HostKind { ProgramWindow, Saver, Preview };

// Makes `surface` the drawing surface and runs the loop from the display set-up to its end. The
// caller has cleared StopFlag and set up its window. The program window and the saver run the
// factory step first: when no settings exist yet ("General" "AnimationType" missing), the factory
// set 0 is loaded into the tables and each galaxy-type and composite value of it that the store
// lacks is written; a value the store holds is never written over (a store may hold values without
// the marker: an older file, a salvaged one, one whose marker was lost). "AnimationType" itself is
// not written, so this repeats at every run start until the settings are saved once, writing
// nothing once the store holds every value. The step's check and the first load read the store in
// one snapshot, each value once. `message` is the window's message box; the preview passes none. `started`
// runs once the start has read the settings (and stored the factory set where due), before the first
// universe.
void RunHostLoop(HostKind kind, engine::EngineContext& ctx, const EngineCalls& engine,
                 const settings::FactoryGalaxyTables& factory, engine::PixelSurface& surface,
                 MessageBoxView* message, const std::function<void()>& started = {});

}  // namespace orv::shell
