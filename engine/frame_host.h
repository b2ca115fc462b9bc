// The engine's one way out to the window system while it animates: the millisecond tick, one pass
// of the message loop (which also shows what was drawn), a wait that sleeps while still handling
// events, and, for the preview inside the display settings, whether the host window still exists.
// The Qt hosts implement it; tests use FakeFrameHost (engine/test_doubles.h).
#pragma once

#include <cstdint>

namespace orv::engine {

class FrameHost {
public:
    virtual ~FrameHost() = default;

    // Milliseconds of a monotonic clock. The count wraps at 2^32; callers take differences modulo
    // 2^32.
    virtual std::uint32_t TickCount() = 0;

    // One pass of the message loop: dispatches the pending events (their handlers may set the run
    // flags or start a nested animation) and presents the frame drawn so far.
    virtual void PumpMessages() = 0;

    // Sleeps for at most `milliseconds` or until an event is pending, whichever comes first; it
    // dispatches nothing itself. A value of 0 or less returns at once.
    virtual void WaitForEvents(std::int32_t milliseconds) = 0;

    // Whether the window with this id still exists (the display settings' preview host window).
    virtual bool IsWindowAlive(std::uint32_t windowId) = 0;
};

}  // namespace orv::engine
