#include "engine/frame_pacing.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {

std::int64_t TickDifference(std::uint32_t now, std::uint32_t stamp) {
    const auto difference = static_cast<std::int32_t>(now - stamp);  // modular, well defined
    const auto wide = static_cast<std::int64_t>(difference);
    return wide < 0 ? -wide : wide;
}

bool WaitFrameDelay(EngineContext& ctx) {
    for (;;) {
        ctx.Host.PumpMessages();
        if (ctx.Flags.StopFlag) return true;
        const std::int64_t elapsed = TickDifference(ctx.Host.TickCount(), ctx.Pacing.LastFrameTick);
        const std::int64_t left = static_cast<std::int64_t>(ctx.Pacing.FrameDelay) - elapsed;
        if (left <= 0) return false;
        // Sleeps until the deadline or the next event; either way the loop pumps again, so
        // handlers still run while the frame waits.
        ctx.Host.WaitForEvents(static_cast<std::int32_t>(left));
    }
}

bool EndFrame(EngineContext& ctx) {
    bool result = WaitFrameDelay(ctx);
    if (ctx.Shell.RunMode == kRunPreview && !ctx.Host.IsWindowAlive(ctx.Shell.PreviewHostWnd)) {
        ctx.Flags.StopFlag = true;
        result = true;
    }
    return result;
}

void WaitForNextTick(EngineContext& ctx) {
    const std::uint32_t start = ctx.Host.TickCount();
    for (;;) {
        ctx.Host.PumpMessages();
        if (ctx.Host.TickCount() != start) return;
        ctx.Host.WaitForEvents(1);
    }
}

}  // namespace orv::engine
