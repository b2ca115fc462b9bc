#include "shell/saver_input.h"

#include "settings/numeric.h"

namespace orv::shell {

bool SaverInput::MouseMove(double nowSeconds) {
    if (IgnoreMouseMoves) return false;
    if (MoveCount_ < INT32_MAX) ++MoveCount_;
    // The close test comes before the time test: the fourth move closes even when it also
    // restarts the count.
    const bool close = MoveCount_ == kClosingMove && !BackgroundMode;
    if (!FirstMoveTime_) {
        FirstMoveTime_ = settings::NearestValue(nowSeconds);
    } else if (nowSeconds - *FirstMoveTime_ > kMoveCountWindowSeconds) {
        FirstMoveTime_.reset();
        MoveCount_ = 0;
    }
    return close;
}

}  // namespace orv::shell
