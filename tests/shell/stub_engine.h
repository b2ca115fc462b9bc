// A stand-in for the engine's display set-up and universe run, for the shell's tests: every frame
// plots a handful of white pixels at random places of the drawing surface, then ends the frame the
// way the engine's frame end does (pump, wait without spinning, stop on StopFlag, EffectAbortFlag
// or a vanished preview host).
#pragma once

#include <functional>

#include "engine/context.h"
#include "shell/services.h"

namespace orv::shell::testing {

struct StubRecord {
    int runs = 0;    // RunUniverse calls
    int frames = 0;  // frames over all runs
};

inline constexpr engine::Colour kStubStarColour = 0xFFFFFF;

// `onFrame` runs after each frame's drawing, with the frame's number within the current run.
inline EngineCalls StubEngineCalls(StubRecord* record = nullptr, std::function<void(int)> onFrame = {}) {
    EngineCalls e;
    e.BuildTrigTables = [](engine::TrigTables&) {};
    e.InitDisplayParameters = [](engine::EngineContext& ctx, const engine::PixelSurface& surface, bool) {
        ctx.Display.SurfaceWidth = static_cast<engine::Integer>(surface.Width());
        ctx.Display.SurfaceHeight = static_cast<engine::Integer>(surface.Height());
    };
    e.LoadUniverseSettings = [](engine::EngineContext&, bool) {};
    e.PrepareDrawingSurface = [](engine::PixelSurface& surface) { surface.Clear(); };
    e.RunUniverse = [record, onFrame](engine::EngineContext& ctx) {
        if (record) ++record->runs;
        const auto stopped = [&ctx] {
            if (ctx.Shell.RunMode == 2 && !ctx.Host.IsWindowAlive(ctx.Shell.PreviewHostWnd))
                ctx.Flags.StopFlag = true;
            return ctx.Flags.StopFlag || ctx.Flags.EffectAbortFlag;
        };
        for (int frame = 1;; ++frame) {
            if (engine::PixelSurface* dc = ctx.Display.SurfaceDC) {
                for (int i = 0; i < 64; ++i)
                    dc->SetPixel(static_cast<std::int32_t>(ctx.Rng.Next() * dc->Width()),
                                 static_cast<std::int32_t>(ctx.Rng.Next() * dc->Height()), kStubStarColour);
            }
            if (record) ++record->frames;
            if (onFrame) onFrame(frame);
            ctx.Host.PumpMessages();
            if (stopped()) break;
            ctx.Host.WaitForEvents(15);
            ctx.Host.PumpMessages();
            if (stopped()) break;
        }
        ctx.Flags.EffectAbortFlag = false;
    };
    return e;
}

}  // namespace orv::shell::testing
