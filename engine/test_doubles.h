// Stand-ins for the engine's seams, for tests and benchmarks: a frame host whose clock moves only
// when the engine pumps or waits, and a random source that plays back a script.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/frame_host.h"
#include "engine/random.h"

namespace orv::engine {

class FakeFrameHost final : public FrameHost {
public:
    explicit FakeFrameHost(std::uint32_t startTick = 1000, std::uint32_t millisecondsPerPump = 1)
        : tick_(startTick), perPump_(millisecondsPerPump) {}

    std::uint32_t TickCount() override { return tick_; }

    void PumpMessages() override {
        ++pumps_;
        tick_ += perPump_;  // wraps at 2^32 like the real tick
        for (auto& [pump, flag] : flagsAtPump_)
            if (pump == pumps_) *flag = true;
        if (onPump_) onPump_(pumps_);
    }

    // A simulated sleep: the clock moves by the whole wait.
    void WaitForEvents(std::int32_t milliseconds) override {
        ++waits_;
        if (milliseconds > 0) {
            tick_ += static_cast<std::uint32_t>(milliseconds);
            waited_ += milliseconds;
        }
    }

    bool IsWindowAlive(std::uint32_t windowId) override {
        ++aliveQueries_;
        lastWindowQueried_ = windowId;
        return windowAlive_;
    }

    // Test controls.
    void SetTick(std::uint32_t tick) { tick_ = tick; }
    void Advance(std::uint32_t milliseconds) { tick_ += milliseconds; }
    void SetMillisecondsPerPump(std::uint32_t ms) { perPump_ = ms; }
    void SetWindowAlive(bool alive) { windowAlive_ = alive; }
    // Sets *flag to true during pump number `pump` (counted from 1), as an event handler would.
    void SetFlagAtPump(bool& flag, int pump) { flagsAtPump_.emplace_back(pump, &flag); }
    // Runs after every pump with the pump's number, inside the pump (a nested handler).
    void OnPump(std::function<void(int)> handler) { onPump_ = std::move(handler); }

    int Pumps() const { return pumps_; }
    int Waits() const { return waits_; }
    std::int64_t MillisecondsWaited() const { return waited_; }
    int AliveQueries() const { return aliveQueries_; }
    std::uint32_t LastWindowQueried() const { return lastWindowQueried_; }

private:
    std::uint32_t tick_;
    std::uint32_t perPump_;
    bool windowAlive_ = true;
    int pumps_ = 0;
    int waits_ = 0;
    std::int64_t waited_ = 0;
    int aliveQueries_ = 0;
    std::uint32_t lastWindowQueried_ = 0;
    std::vector<std::pair<int, bool*>> flagsAtPump_;
    std::function<void(int)> onPump_;
};

// Plays back the given draws in order and starts again from the first when the script runs out.
// Every value must lie in [0, 1), as the engine's callers rely on.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<float> script) : script_(std::move(script)) {}

    float Next() override {
        ++draws_;
        if (script_.empty()) return 0.0f;
        const float r = script_[next_];
        next_ = (next_ + 1) % script_.size();
        return r;
    }
    void ReseedFromClock() override { ++reseeds_; }

    void SetScript(std::vector<float> script) {
        script_ = std::move(script);
        next_ = 0;
    }
    int Draws() const { return draws_; }
    int Reseeds() const { return reseeds_; }

private:
    std::vector<float> script_;
    std::size_t next_ = 0;
    int draws_ = 0;
    int reseeds_ = 0;
};

}  // namespace orv::engine
