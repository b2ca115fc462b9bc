// Everything the engine keeps beyond one run, in one object that callers pass in: the run flags, the
// values the shell records at start-up, the drawing surface and pacing state, the universe settings
// and tour list, and the engine's tables. Nothing of this lives in a global, so two engines can run
// side by side in one process (tests rely on it). The object holds large tables: keep it on the heap.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/colour_tables.h"
#include "engine/frame_host.h"
#include "engine/pixel_surface.h"
#include "engine/random.h"
#include "engine/types.h"
#include "engine/universe_settings.h"
#include "settings/galaxy_type.h"
#include "settings/registry.h"

namespace orv::engine {

// Set by event handlers (inside FrameHost::PumpMessages) and tested by every frame loop.
struct RunFlags {
    bool StopFlag = false;         // end every animation loop
    bool EffectAbortFlag = false;  // end the current universe run or preview
    bool QuitFlag = false;
};

// How the program runs (shell::StartMode narrowed to what the engine needs), numbered as
// `RunMode` holds it.
enum RunModeValue : Integer {
    kRunProgramWindow = 0,
    kRunSaver = 1,    // the full-screen saver, or a saver in a host's window
    kRunPreview = 2,  // the preview inside a display-settings host window
};

// Recorded once by the start-up procedure.
struct ShellValues {
    Integer RunMode = kRunProgramWindow;  // a RunModeValue
    std::uint32_t PreviewHostWnd = 0;     // X11 window id of the preview's host window (run mode 2)
    Integer TwipsPerPixelX = 15;
    Integer TwipsPerPixelY = 15;
};

// The surface every point is plotted on and the shared perspective rule: a camera-space point
// (x, y, z) with z > 0.0001 is drawn at CenterX + x * ProjectionScale / z, CenterY + y * ... / z.
struct DisplayState {
    PixelSurface* SurfaceDC = nullptr;       // receives every pixel of the engine
    PixelSurface* DisplaySurface = nullptr;  // cleared once per universe cycle; only hosts set it
    Integer SurfaceWidth = 0;                // pixels
    Integer SurfaceHeight = 0;
    Integer CenterX = 0;
    Integer CenterY = 0;
    Single ProjectionScale = 0;  // pixels per camera-space unit at depth 1
    Single ActiveFocalLength = 0;
};

struct PacingState {
    Long FrameDelay = 0;              // minimum milliseconds from one paced frame's start to the next
    std::uint32_t LastFrameTick = 0;  // tick stamped at the start of the current paced frame
};

// The on-screen message the shell draws over the animation.
struct MessageSettings {
    std::string MessageFontName;
    Integer MessageFontSize = 0;
    Integer MessageFontHue = 0;
    std::string MessageText;
};

// The universe-level shape of the profile type; UniversePoint is never reset between cycles.
inline constexpr int kVertexSlots = 10;
inline constexpr int kRibbonPoints = 23;
struct UniverseShape {
    std::array<Single, kVertexSlots> UniverseVertexX{}, UniverseVertexY{}, UniverseVertexZ{};
    std::array<Single, kRibbonPoints> UniverseRibbonX{}, UniverseRibbonY{}, UniverseRibbonZ{};
    Single UniversePointX = 0, UniversePointY = 0, UniversePointZ = 0;
};

class EngineContext {
public:
    EngineContext(FrameHost& host, RandomSource& random, settings::Registry& registry,
                  settings::SettingsTables& tables)
        : Host(host), Rng(random), Settings(registry), Tables(tables) {}
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    FrameHost& Host;
    RandomSource& Rng;
    settings::Registry& Settings;
    settings::SettingsTables& Tables;  // GalaxyTypes and Composites

    RunFlags Flags;
    ShellValues Shell;
    DisplayState Display;
    PacingState Pacing;
    MessageSettings Message;

    UniverseSettings Universe;
    TourList Tour;
    TrigTables Trig;
    ColourTables Colours;
    LatticeTables Lattice;
    UniverseShape Shape;
};

}  // namespace orv::engine
