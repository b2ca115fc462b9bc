// Frame pacing. A paced frame loop stamps Pacing.LastFrameTick at the start of each frame, draws,
// and then calls EndFrame, leaving the loop when it returns true. The waits hand the time to the
// frame host: they sleep until the deadline and wake for every event, instead of polling the clock.
#pragma once

#include <cstdint>

#include "engine/context.h"

namespace orv::engine {

// Milliseconds between two tick counts, as a magnitude: the 32-bit difference taken modulo 2^32
// (the tick wraps every 49.7 days) and read as signed, its absolute value formed in 64 bits so
// that the extreme difference of -2^31 has a magnitude too.
std::int64_t TickDifference(std::uint32_t now, std::uint32_t stamp);

// Pumps the message loop at least once, then until FrameDelay milliseconds have passed since
// LastFrameTick. True as soon as a pump leaves StopFlag set.
bool WaitFrameDelay(EngineContext& ctx);

// WaitFrameDelay, and in run mode 2 a stop when the preview's host window has gone (StopFlag is
// then set). True means the caller's frame loop must end.
bool EndFrame(EngineContext& ctx);

// Pumps the message loop until the tick count has changed. It does not look at StopFlag.
void WaitForNextTick(EngineContext& ctx);

}  // namespace orv::engine
