#include "engine/frame_pacing.h"

#include <vector>

#include "engine_fixture.h"

namespace orv::engine {
namespace {

TEST(TickDifference, IsTheWrappedMagnitude) {
    struct Case {
        std::uint32_t now, stamp;
        std::int64_t expected;
    };
    const Case cases[] = {
        {1040, 1000, 40},
        {1000, 1040, 40},                       // a stamp ahead of the clock counts by its magnitude
        {0x00000010u, 0xFFFFFFF0u, 0x20},       // across the wrap of the tick
        {0x80000010u, 0x7FFFFFF0u, 0x20},       // across the sign boundary of a 32-bit difference
        {0x80000000u, 0x00000000u, 1ll << 31},  // the extreme difference has a magnitude too
        {5, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TickDifference(c.now, c.stamp), c.expected) << c.now << " " << c.stamp;
}

class FramePacingTest : public EngineTest {
protected:
    void SetUp() override {
        rig.host.SetMillisecondsPerPump(0);  // only waits move the clock, so spinning would never end
        ctx.Pacing.FrameDelay = 40;
    }
    // One paced frame: stamp, draw for `drawMs`, end the frame.
    bool Frame(std::uint32_t drawMs) {
        ctx.Pacing.LastFrameTick = rig.host.TickCount();
        stamps.push_back(ctx.Pacing.LastFrameTick);
        rig.host.Advance(drawMs);
        return EndFrame(ctx);
    }
    std::vector<std::uint32_t> stamps;
};

TEST_F(FramePacingTest, StampedFramesAreAtLeastTheDelayApartWithoutSpinning) {
    for (std::uint32_t draw : {0u, 10u, 39u, 40u, 55u, 3u}) ASSERT_FALSE(Frame(draw));
    ctx.Pacing.LastFrameTick = rig.host.TickCount();
    stamps.push_back(ctx.Pacing.LastFrameTick);
    const std::uint32_t expectedGap[] = {40, 40, 40, 40, 55, 40};
    for (std::size_t i = 1; i < stamps.size(); ++i) EXPECT_EQ(stamps[i] - stamps[i - 1], expectedGap[i - 1]);
    // A frame pumps once, sleeps the rest of its delay, and pumps again after the sleep.
    EXPECT_LE(rig.host.Pumps(), 2 * 6);
    EXPECT_EQ(rig.host.MillisecondsWaited(), (40 - 0) + (40 - 10) + (40 - 39) + 0 + 0 + (40 - 3));
}

TEST_F(FramePacingTest, PacingHoldsAcrossTheWrapOfTheTick) {
    rig.host.SetTick(0xFFFFFFF0u);
    ASSERT_FALSE(Frame(0));
    EXPECT_EQ(rig.host.TickCount(), 0x18u);
}

TEST_F(FramePacingTest, NoDelayStillPumpsOnce) {
    for (Long delay : {0, -7}) {
        ctx.Pacing.FrameDelay = delay;
        const int before = rig.host.Pumps();
        EXPECT_FALSE(WaitFrameDelay(ctx));
        EXPECT_EQ(rig.host.Pumps(), before + 1);
    }
}

TEST_F(FramePacingTest, StopFlagSetDuringAPumpEndsTheWaitAtOnce) {
    rig.host.SetFlagAtPump(ctx.Flags.StopFlag, 2);
    ctx.Pacing.FrameDelay = 1000;
    ctx.Pacing.LastFrameTick = rig.host.TickCount();
    EXPECT_TRUE(WaitFrameDelay(ctx));
    EXPECT_EQ(rig.host.Pumps(), 2);
}

TEST_F(FramePacingTest, AStopFlagAlreadySetEndsTheWaitAfterOnePump) {
    ctx.Flags.StopFlag = true;
    EXPECT_TRUE(EndFrame(ctx));
    EXPECT_EQ(rig.host.Pumps(), 1);
}

TEST_F(FramePacingTest, PreviewWithItsHostWindowGoneStops) {
    ctx.Shell.RunMode = 2;
    ctx.Shell.PreviewHostWnd = 0x3A00007;
    EXPECT_FALSE(Frame(40));
    EXPECT_EQ(rig.host.LastWindowQueried(), 0x3A00007u);
    rig.host.SetWindowAlive(false);
    EXPECT_TRUE(Frame(40));  // the wait itself returned false
    EXPECT_TRUE(ctx.Flags.StopFlag);
}

TEST_F(FramePacingTest, OtherRunModesNeverLookAtTheHostWindow) {
    rig.host.SetWindowAlive(false);
    for (Integer mode : {0, 1}) {
        ctx.Shell.RunMode = mode;
        EXPECT_FALSE(Frame(40));
    }
    EXPECT_EQ(rig.host.AliveQueries(), 0);
    EXPECT_FALSE(ctx.Flags.StopFlag);
}

TEST_F(FramePacingTest, WaitForNextTickReturnsOnceTheTickHasChanged) {
    const std::uint32_t start = rig.host.TickCount();
    WaitForNextTick(ctx);
    EXPECT_NE(rig.host.TickCount(), start);
    EXPECT_LE(rig.host.Pumps(), 2);

    rig.host.SetMillisecondsPerPump(1);  // a real clock that moves while the pump runs
    const int before = rig.host.Pumps();
    ctx.Flags.StopFlag = true;  // not looked at
    WaitForNextTick(ctx);
    EXPECT_EQ(rig.host.Pumps(), before + 1);
}

}  // namespace
}  // namespace orv::engine
