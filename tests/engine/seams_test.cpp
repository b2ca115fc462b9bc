#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/framebuffer.h"
#include "engine/random.h"
#include "engine/run_state.h"
#include "engine/test_doubles.h"

namespace orv::engine {
namespace {

TEST(Framebuffer, ClipsSilentlyAtEveryEdge) {
    Framebuffer fb(4, 3);
    struct Case {
        std::int32_t x, y;
        bool inside;
    };
    const Case cases[] = {{0, 0, true},
                          {3, 2, true},
                          {4, 0, false},
                          {0, 3, false},
                          {-1, 0, false},
                          {0, -1, false},
                          {std::numeric_limits<std::int32_t>::min(), 1, false},
                          {1, std::numeric_limits<std::int32_t>::max(), false}};
    for (const auto& c : cases) fb.SetPixel(c.x, c.y, 0x123456);
    int lit = 0;
    for (Colour p : fb.Pixels()) lit += p != 0;
    EXPECT_EQ(lit, 2);
    EXPECT_EQ(fb.Pixel(0, 0), 0x123456u);
    EXPECT_EQ(fb.Pixel(3, 2), 0x123456u);
    fb.Clear();
    EXPECT_EQ(fb.Pixel(3, 2), 0u);
}

TEST(Framebuffer, EmptySurfaceTakesNothing) {
    Framebuffer fb(0, 0);
    fb.SetPixel(0, 0, 1);
    EXPECT_TRUE(fb.Pixels().empty());
    Framebuffer negative(-5, 7);
    EXPECT_EQ(negative.Width(), 0);
    negative.SetPixel(0, 0, 1);
}

TEST(Random, DrawsStayBelowOneWithTwentyFourBits) {
    Random r(42);
    for (int i = 0; i < 100000; ++i) {
        const float v = r.Next();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        ASSERT_EQ(v * 16777216.0f, static_cast<float>(static_cast<std::uint32_t>(v * 16777216.0f)));
    }
}

TEST(Random, SameSeedSameSequence) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float va = a.Next();
        EXPECT_EQ(va, b.Next());
        differs |= va != c.Next();
    }
    EXPECT_TRUE(differs);
}

TEST(RunState, AllocateSizesEveryArrayFromTheSnapshot) {
    auto run = std::make_unique<RunState>();
    run->Allocate({.Stars = 5000, .Galaxy = 3, .STrail = 6, .AmStar = 0, .AmFrames = 30});
    EXPECT_EQ(run->StarX.size(), 5000u);
    EXPECT_EQ(run->StarPulsarLeft.size(), 5000u);
    EXPECT_EQ(run->TrailScreenX.size(), 30000u);
    EXPECT_EQ(run->GalaxyTypeIndex.size(), 3u);
    EXPECT_EQ(run->IfsVertexX.size(), 30u);
    EXPECT_EQ(run->NebulaPathZ.size(), 3u * 23u * 4u);
    EXPECT_TRUE(run->AmX.empty());
    EXPECT_EQ(run->AmFlashRamp.size(), 31u);
    EXPECT_EQ(run->CometPartDrawn.size(), 2500u);
    EXPECT_EQ(run->ProfileType, -1);
    EXPECT_EQ(run->Sizes.Stars, 5000);
}

TEST(FakeFrameHost, ClockMovesPerPumpAndWaitAndFlagsFireOnTheirPump) {
    FakeFrameHost host(0xFFFFFFFEu, 1);
    bool flag = false;
    host.SetFlagAtPump(flag, 2);
    host.PumpMessages();
    EXPECT_FALSE(flag);
    EXPECT_EQ(host.TickCount(), 0xFFFFFFFFu);
    host.PumpMessages();
    EXPECT_TRUE(flag);
    EXPECT_EQ(host.TickCount(), 0u);  // wrapped
    host.WaitForEvents(25);
    EXPECT_EQ(host.TickCount(), 25u);
    host.WaitForEvents(-3);
    EXPECT_EQ(host.TickCount(), 25u);
}

TEST(ScriptedRandom, PlaysTheScriptInACycle) {
    ScriptedRandom r({0.25f, 0.5f});
    EXPECT_EQ(r.Next(), 0.25f);
    EXPECT_EQ(r.Next(), 0.5f);
    EXPECT_EQ(r.Next(), 0.25f);
    EXPECT_EQ(r.Draws(), 3);
}

}  // namespace
}  // namespace orv::engine
