#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <vector>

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

// Memory handed out as a window host's shared image is: each call takes back the previous block,
// which is overwritten so that a framebuffer still reading it would show.
class BlockMemory final : public PixelMemory {
public:
    Colour* Provide(std::size_t count) override {
        ++calls;
        if (current) std::fill(current->begin(), current->end(), Colour{0xDEAD});
        if (refuse) return nullptr;
        current = std::make_unique<std::vector<Colour>>(count, Colour{0xBEEF});
        return current->data();
    }
    std::unique_ptr<std::vector<Colour>> current;
    bool refuse = false;
    int calls = 0;
};

TEST(Framebuffer, PixelsMoveIntoProvidedMemoryAndBackWhole) {
    BlockMemory memory;
    Framebuffer fb(4, 3);
    fb.SetPixel(1, 1, 0x123456);
    fb.SetPixelMemory(&memory);
    ASSERT_TRUE(memory.current);
    EXPECT_EQ(fb.Data(), memory.current->data());
    EXPECT_EQ(fb.Pixel(1, 1), 0x123456u);
    EXPECT_EQ(fb.Pixel(0, 0), 0u);
    fb.SetPixelMemory(&memory);  // the same memory again moves nothing
    EXPECT_EQ(memory.calls, 1);

    // A new size asks for new memory and starts black.
    fb.Resize(5, 2);
    EXPECT_EQ(memory.calls, 2);
    EXPECT_EQ(fb.Data(), memory.current->data());
    EXPECT_EQ(std::count(fb.Pixels().begin(), fb.Pixels().end(), Colour{0}), 10);

    // Taken back, the pixels are the framebuffer's own before the memory is asked for anything.
    fb.SetPixel(4, 1, 0x654321);
    fb.SetPixelMemory(nullptr);
    EXPECT_NE(fb.Data(), memory.current->data());
    EXPECT_EQ(fb.Pixel(4, 1), 0x654321u);
    memory.Provide(1);
    EXPECT_EQ(fb.Pixel(4, 1), 0x654321u);
}

TEST(Framebuffer, KeepsItsOwnPixelsWhereNoMemoryIsGiven) {
    BlockMemory memory;
    memory.refuse = true;
    Framebuffer fb(3, 3);
    fb.SetPixel(2, 2, 7);
    fb.SetPixelMemory(&memory);
    EXPECT_EQ(fb.Pixel(2, 2), 7u);
    fb.Resize(2, 2);
    EXPECT_EQ(fb.Pixels().size(), 4u);
    fb.SetPixel(1, 1, 9);
    EXPECT_EQ(fb.Pixel(1, 1), 9u);
    // Memory given later is used from the next size on.
    memory.refuse = false;
    fb.Resize(3, 1);
    EXPECT_EQ(fb.Data(), memory.current->data());
}

// Memory that says it is black: a fresh shared image. It holds a mark instead, so that a test sees
// whether the framebuffer wrote it.
class MarkedBlackMemory final : public PixelMemory {
public:
    Colour* Provide(std::size_t count) override {
        pixels.assign(count, kMark);
        return pixels.data();
    }
    bool ProvidesBlack() const override { return true; }
    static constexpr Colour kMark = 0x00ABCDEF;
    std::vector<Colour> pixels;
};

TEST(Framebuffer, ClearsAndMarksOnlyWhatMayHaveBeenDrawn) {
    // A frame black since its memory came or since its last clear is not written again, nor marked
    // changed again: a fresh 8 MB frame costs a virtual machine some 10 ms at its first touch, and
    // the server as much to read it. Its first size in screen mode marks nothing: the window's new
    // areas are shown from the frame anyway.
    MarkedBlackMemory memory;
    Framebuffer fb;
    fb.SetPixelMemory(&memory);
    fb.SetScreenMode(true);
    fb.Resize(40, 20);
    fb.Clear();
    EXPECT_EQ(std::count(memory.pixels.begin(), memory.pixels.end(), MarkedBlackMemory::kMark), 800);
    std::vector<PixelRect> areas;
    fb.TakeChanges(areas);
    EXPECT_TRUE(areas.empty());
    const std::vector<PixelRect> whole{
        {0, 0, 40, 4}, {0, 4, 40, 4}, {0, 8, 40, 4}, {0, 12, 40, 4}, {0, 16, 40, 4}};

    // Changes not yet taken when a black frame takes a new size stay whole.
    fb.SetScreenMode(true);
    fb.Resize(40, 20);
    fb.TakeChanges(areas);
    EXPECT_EQ(areas, whole);

    // Every way of drawing makes the next clear, and the next size, write and mark the whole frame.
    const auto draws = std::to_array<void (*)(Framebuffer&)>({
        [](Framebuffer& f) { f.SetPixel(3, 4, 0x112233); },
        [](Framebuffer& f) { ScreenFramebufferView(f).SetPixel(39, 19, 0x112233); },
        [](Framebuffer& f) { f.Data()[5] = 0x112233; },
    });
    for (std::size_t i = 0; i < draws.size(); ++i) {
        fb.Resize(40, 20);
        draws[i](fb);
        fb.TakeChanges(areas);
        fb.Clear();
        EXPECT_EQ(std::count(fb.Pixels().begin(), fb.Pixels().end(), Colour{0}), 800) << "draw " << i;
        fb.TakeChanges(areas);
        EXPECT_EQ(areas, whole) << "draw " << i;
        draws[i](fb);
        fb.TakeChanges(areas);
        fb.Resize(40, 20);
        fb.TakeChanges(areas);
        EXPECT_EQ(areas, whole) << "draw " << i;
    }
    // A framebuffer of its own memory too.
    Framebuffer own(4, 3);
    FramebufferView(own).SetPixel(1, 1, 0x445566);
    own.Clear();
    EXPECT_EQ(own.Pixel(1, 1), 0u);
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
