#include "shell/saver_input.h"

#include <gtest/gtest.h>

namespace orv::shell {
namespace {

TEST(SaverInput, KeysAndButtonsCloseInNormalModeOnlyADoubleClickInBackgroundMode) {
    const SaverInput normal(false, false);
    EXPECT_TRUE(normal.KeyDown());
    EXPECT_TRUE(normal.KeyPress());
    EXPECT_TRUE(normal.MouseDown());
    EXPECT_FALSE(normal.DoubleClick());
    const SaverInput background(true, false);
    EXPECT_FALSE(background.KeyDown());
    EXPECT_FALSE(background.KeyPress());
    EXPECT_FALSE(background.MouseDown());
    EXPECT_TRUE(background.DoubleClick());
}

// The moves of one scenario at their times; the expected close attempts by move number (from 1).
struct MoveCase {
    const char* name;
    bool background;
    bool ignore;
    std::vector<double> times;
    std::vector<int> closingMoves;
};

TEST(SaverInput, TheFourthCountedMoveClosesAndALateMoveRestartsTheCount) {
    const MoveCase cases[] = {
        {"four quick moves", false, false, {100, 100.2, 100.4, 100.6, 100.8}, {4}},
        {"moves ignored", false, true, {100, 101, 102, 103, 104}, {}},
        {"background mode", true, false, {100, 101, 102, 103, 104}, {}},
        // The move at 111 is more than 10 s after the first: it resets the count, uncounted.
        {"late move restarts", false, false, {100, 111, 112, 113, 114, 115}, {6}},
        // The fourth move closes even when it also comes late, if the second and third were early.
        {"late fourth still closes", false, false, {100, 101, 102, 130}, {4}},
        // After a refused close the count stands above 4 until a late move resets it.
        {"count above four", false, false, {100, 101, 102, 103, 104, 105, 120, 121, 122, 123, 124}, {4, 11}},
        // The first move's time is rounded to the whole second: 100.4 counts as 100, so 110.3 is late.
        {"rounded first time", false, false, {100.4, 110.3, 110.4, 110.5, 110.6, 110.7}, {6}},
        // A monotonic clock read as 0 at the first move is a time like any other.
        {"clock at zero", false, false, {0, 11, 12, 13, 14, 15}, {6}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SaverInput input(c.background, c.ignore);
        std::vector<int> closing;
        for (std::size_t i = 0; i < c.times.size(); ++i)
            if (input.MouseMove(c.times[i])) closing.push_back(static_cast<int>(i) + 1);
        EXPECT_EQ(closing, c.closingMoves);
    }
}

}  // namespace
}  // namespace orv::shell
