// Which input closes the full-screen saver. In normal mode a key, a character key or a mouse
// button is a close attempt, and so is the fourth counted mouse move unless mouse moves are
// ignored; in background mode only a double-click is. A mouse move that comes more than 10 seconds
// after the first counted one starts the count again (and is not counted itself).
//
// The time of a move comes from a monotonic clock: a clock of the time of day goes back to 0 at
// midnight, and a count begun before midnight would then never be restarted.
#pragma once

#include <cstdint>
#include <optional>

namespace orv::shell {

inline constexpr double kMoveCountWindowSeconds = 10;
inline constexpr std::int32_t kClosingMove = 4;

class SaverInput {
public:
    SaverInput(bool backgroundMode, bool ignoreMouseMoves)
        : BackgroundMode(backgroundMode), IgnoreMouseMoves(ignoreMouseMoves) {}

    // Each returns whether the event is a close attempt.
    bool KeyDown() const { return !BackgroundMode; }
    bool KeyPress() const { return !BackgroundMode; }
    bool MouseDown() const { return !BackgroundMode; }
    bool DoubleClick() const { return BackgroundMode; }
    // A mouse move at `nowSeconds` of a monotonic clock.
    bool MouseMove(double nowSeconds);

    std::int32_t MoveCount() const { return MoveCount_; }

    const bool BackgroundMode;
    const bool IgnoreMouseMoves;

private:
    std::int32_t MoveCount_ = 0;
    // Whole seconds of the first counted move; none while no move is counted.
    std::optional<double> FirstMoveTime_;
};

}  // namespace orv::shell
