#include "engine/universe_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/galaxy_preview.h"
#include "engine/random.h"
#include "engine/run_state.h"
#include "tests/support/headless_universe.h"

namespace orv::engine {
namespace {

using test_support::HeadlessUniverse;

// A universe small enough to run whole cycles quickly: factory set 0 on a small surface.
struct SmallUniverse {
    explicit SmallUniverse(std::uint64_t seed = 7, std::int32_t width = 160, std::int32_t height = 120)
        : u(width, height, seed) {
        u.StoreFactorySet0();
    }
    void Set(const std::string& name, int value) {
        u.SetUniverseValue("Universe_" + name, std::to_string(value));
    }
    void Shape(int galaxy, int recycle, int esteps, int gsteps, int gpctrl, int gcctrl, bool tour) {
        Set("Stars", 100);
        Set("Galaxy", galaxy);
        Set("Recycle", recycle);
        Set("ESteps", esteps);
        Set("GSteps", gsteps);
        Set("GPCtrl", gpctrl);
        Set("GCCtrl", gcctrl);
        Set("Tour", tour ? 1 : 0);
    }
    // The frames of one cycle for the stored settings, as the run clamps them.
    std::int64_t CycleFrames() {
        UniverseSettings clamped = u.Context().Universe;
        ClampUniverseForRun(clamped);
        return FramesPerCycle(clamped);
    }
    HeadlessUniverse u;
};

// The window points of a visit: GPCtrl in front of the instance, then GCCtrl through its core.
// Worked in double and rounded once: the last case rounds the other way step by step in single.
TEST(CameraTour, WindowPointDepths) {
    struct Case {
        Single galaxyZ, distance;
        Integer ctrlStep, gpCtrl, gcCtrl;
        Single z;
    };
    const Case cases[] = {
        {0, 4, 1, 2, 3, -4},
        {0, 4, 2, 2, 3, -4},
        {0, 4, 3, 2, 3, -2},
        {0, 4, 4, 2, 3, 0},
        {0, 4, 5, 2, 3, 2},
        {10, 2, 1, 1, 0, 8},
        {0.93f, 0.0411f, 2, 1, 1, 0.95055002f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TourPointZ(c.galaxyZ, c.distance, c.ctrlStep, c.gpCtrl, c.gcCtrl), c.z) << c.ctrlStep;
}

// The step parameter grows by 1 / GSteps in double and is rounded once per frame: over seven
// steps the third frame's parameter is 3/7 rounded, not three single sevenths added up.
TEST(CameraTour, StepParameterIsRoundedOncePerFrame) {
    Single t = 0;
    for (int frame = 0; frame < 3; ++frame) t = NextStepT(t, 7);
    EXPECT_EQ(t, 0.428571433f);
}

// Two instances: each pulls the other by the force over the squared distance times the offset,
// worked in double and rounded when the velocity is stored; positions move by the new velocity.
TEST(Gravity, PullIsWorkedInDoubleAndMovesBothInstances) {
    UniverseSettings u{};
    u.GravForce = 1e-6f;
    u.GravFrame = 1;
    RunState run;
    run.Allocate({.Stars = 10, .Galaxy = 2, .STrail = 1});
    run.GalaxyX = {0.0f, 0.173f};
    run.GalaxyY = {0.0f, 0.011f};
    run.GalaxyZ = {0.0f, -0.07f};
    ApplyGravity(u, run);
    EXPECT_EQ(run.GalaxyVX[0], 4.94992855e-06f);
    EXPECT_EQ(run.GalaxyX[0], 4.94992855e-06f);
    EXPECT_LT(run.GalaxyVX[1], 0.0f);
    EXPECT_LT(run.GalaxyVZ[0], 0.0f);

    u.GravForce = 0;  // no gravity: nothing moves
    const Single x = run.GalaxyX[1];
    ApplyGravity(u, run);
    EXPECT_EQ(run.GalaxyX[1], x);
}

// The gravity frame as one loop per instance, each pair's pull added and rounded in turn: the
// restructured frame must give exactly these velocities and positions.
void GravityByPairs(double force, std::vector<Single>& p, std::vector<Single>& v, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        Single vel[3] = {v[i], v[count + i], v[2 * count + i]};
        for (std::size_t j = 0; j < count; ++j) {
            if (j == i) continue;
            const double d[3] = {static_cast<double>(p[j]) - p[i],
                                 static_cast<double>(p[count + j]) - p[count + i],
                                 static_cast<double>(p[2 * count + j]) - p[2 * count + i]};
            const double f = force / (d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + static_cast<double>(1e-9f));
            for (int k = 0; k < 3; ++k) vel[k] = static_cast<Single>(vel[k] + f * d[k]);
        }
        for (std::size_t k = 0; k < 3; ++k) {
            v[k * count + i] = vel[k];
            p[k * count + i] += vel[k];
        }
    }
}

// Pulled every frame, and every third frame with the instances drifting on their velocities in
// between (the frames before the first pull included).
TEST(Gravity, ManyInstancesOverSeveralFramesMatchThePairByPairSums) {
    constexpr std::size_t kCount = 37;
    for (const Integer framesPerPull : {1, 3}) {
        SCOPED_TRACE(framesPerPull);
        UniverseSettings u{};
        u.GravForce = 3e-5f;
        u.GravFrame = framesPerPull;
        RunState run;
        run.Allocate({.Stars = 10, .Galaxy = static_cast<Integer>(kCount), .STrail = 1});
        std::vector<Single> p(3 * kCount), v(3 * kCount, 0.0f);
        Random random(77);
        for (std::size_t i = 0; i < kCount; ++i) {
            run.GalaxyX[i] = p[i] = static_cast<Single>(random.Next() * 2 - 1);
            run.GalaxyY[i] = p[kCount + i] = static_cast<Single>(random.Next() * 2 - 1);
            run.GalaxyZ[i] = p[2 * kCount + i] = static_cast<Single>(random.Next() * 2 - 1);
            run.GalaxyVX[i] = v[i] = static_cast<Single>(random.Next() * 1e-3);
        }
        run.GalaxyX[5] = p[5] = run.GalaxyX[6];  // two instances at one place
        run.GalaxyY[5] = p[kCount + 5] = run.GalaxyY[6];
        run.GalaxyZ[5] = p[2 * kCount + 5] = run.GalaxyZ[6];
        for (int frame = 1; frame <= 7; ++frame) {
            ApplyGravity(u, run);
            if (frame % framesPerPull == 0)
                GravityByPairs(u.GravForce, p, v, kCount);
            else
                for (std::size_t k = 0; k < 3 * kCount; ++k) p[k] += v[k];
            for (std::size_t i = 0; i < kCount; ++i) {
                ASSERT_EQ(run.GalaxyX[i], p[i]) << frame << " " << i;
                ASSERT_EQ(run.GalaxyY[i], p[kCount + i]) << frame << " " << i;
                ASSERT_EQ(run.GalaxyZ[i], p[2 * kCount + i]) << frame << " " << i;
                ASSERT_EQ(run.GalaxyVZ[i], v[2 * kCount + i]) << frame << " " << i;
            }
        }
    }
}

// Every frame ends with exactly one pump here (no frame delay), so the pump count is the frame
// count. A marker pixel put on the surface in the last frame of the first cycle must be gone by
// the first frame of the next: the cycle ends there, with its clear.
TEST(UniverseRun, CycleIsCreationTourAndFlyOutFrames) {
    struct Case {
        int galaxy, recycle, esteps, gsteps, gpctrl, gcctrl;
        bool tour;
        std::int64_t frames;
    };
    const Case cases[] = {
        {3, 2, 4, 3, 2, 1, true, 4 + 2 * 3 * 3 + 2 * 3},   // Recycle caps the visits
        {2, 5, 6, 2, 1, 2, true, 6 + 2 * 3 * 2 + 1 * 2},   // Galaxy caps the visits
        {1, 1, 3, 4, 2, 0, false, 3 + 1 * 2 * 4 + 2 * 4},  // fixed view, no core points
    };
    for (const Case& c : cases) {
        SmallUniverse s;
        s.Shape(c.galaxy, c.recycle, c.esteps, c.gsteps, c.gpctrl, c.gcctrl, c.tour);
        s.u.LoadForRun();
        ASSERT_EQ(s.CycleFrames(), c.frames);
        // The run draws into a surface no host set as its display surface, as a preview does.
        s.u.Context().Display.DisplaySurface = nullptr;
        constexpr Colour kMarker = 0x010203;
        bool clearedAtBoundary = false;
        s.u.Host().OnPump([&](int pump) {
            if (pump == c.frames) s.u.Surface().SetPixel(0, 0, kMarker);
            if (pump == c.frames + 1) clearedAtBoundary = s.u.Surface().Pixel(0, 0) != kMarker;
        });
        s.u.StopAfterFrames(static_cast<int>(c.frames) + 1);
        RunUniverse(s.u.Context());
        EXPECT_EQ(s.u.Host().Pumps(), c.frames + 1) << "galaxy " << c.galaxy;
        EXPECT_TRUE(clearedAtBoundary) << "galaxy " << c.galaxy;
    }
}

// Whichever phase a handler sets a flag in (creation, tour, fly-out), that frame is the last: no
// frame step follows. The scene-abort flag is cleared by the run it ended, the stop flag is left.
TEST(UniverseRun, FlagsEndTheRunAtTheFrameTheyAreSetIn) {
    const int cycle = 5 + 2 * 4 * 2 + 2 * 2;  // ESteps 5, two visits of four steps of two frames
    for (const int pump : {2, 5, 6, 13, cycle - 1, cycle, cycle + 1}) {
        for (const bool abort : {false, true}) {
            SmallUniverse s;
            s.Shape(2, 2, 5, 2, 2, 2, true);
            s.u.LoadForRun();
            ASSERT_EQ(s.CycleFrames(), cycle);
            RunFlags& flags = s.u.Context().Flags;
            s.u.Host().SetFlagAtPump(abort ? flags.EffectAbortFlag : flags.StopFlag, pump);
            std::uint64_t atFlag = 0;
            s.u.Host().OnPump([&](int p) {
                if (p == pump) atFlag = s.u.FrameHash();
            });
            RunUniverse(s.u.Context());
            EXPECT_EQ(s.u.Host().Pumps(), pump) << (abort ? "abort" : "stop") << " at " << pump;
            // Nothing was drawn after the frame wait that saw the flag.
            EXPECT_EQ(s.u.FrameHash(), atFlag) << (abort ? "abort" : "stop") << " at " << pump;
            EXPECT_FALSE(flags.EffectAbortFlag);
            EXPECT_EQ(flags.StopFlag, !abort);
        }
    }
}

// Without star events, comets and ambient stars every lit pixel is a star's or a burst particle's
// trail pixel: an erase that misses anything shows as a growing count. The strongest gravity pulls
// the instances into each other, where positions overflow and turn to NaN: such stars are not
// drawn, and nothing else changes.
TEST(UniverseRun, PlainStarsNeverLeaveMorePixelsThanTheirTrails) {
    for (const auto& [trail, gravity] : {std::pair{1, 0}, std::pair{4, 0}, std::pair{2, 999999}}) {
        SmallUniverse s;
        s.Shape(3, 3, 20, 8, 2, 2, true);
        s.Set("Stars", 300);
        s.Set("STrail", trail);
        s.Set("AmStar", 0);
        s.Set("GravForce", gravity);
        s.u.LoadForRun();
        for (int t = 0; t < settings::kUserGalaxyTypes; ++t) {
            settings::GalaxyType& type = s.u.Tables().GalaxyTypes[t];
            type.NewFrames = 0;
            type.NovaFreq = 0;
            type.PulsarFreq = 0;
            type.CometFreq = 0;
        }
        int most = 0;
        s.u.Host().OnPump([&](int) { most = std::max(most, s.u.LitPixels()); });
        s.u.StopAfterFrames(static_cast<int>(s.CycleFrames()) + 10);
        RunUniverse(s.u.Context());
        EXPECT_GT(most, 0);
        EXPECT_LE(most, 300 * trail) << "trail " << trail;
    }
}

// With every reborn star in an event, the screen holds at most each star's trail and one sprite: a
// sprite that is not erased exactly (or a reborn star drawn twice in its first frame) piles up.
TEST(UniverseRun, StarEventsLeaveNothingBehind) {
    struct Case {
        const char* name;
        int trail, newFrames, novaFreq, pulsarFreq, spritePixels;
    };
    const Case cases[] = {{"flashes with trails", 3, 8, 0, 0, 25},
                          {"novas and pulsars", 1, 8, 5000, 5000, 97},
                          {"pulsars with trails", 2, 8, 0, 10000, 97}};
    for (const Case& c : cases) {
        SmallUniverse s(11, 320, 240);
        s.Shape(2, 2, 10, 20, 2, 2, true);
        s.Set("Stars", 40);
        s.Set("STrail", c.trail);
        s.Set("NewFreq", 5000);
        s.Set("AmStar", 0);
        s.u.LoadForRun();
        for (int t = 0; t < settings::kUserGalaxyTypes; ++t) {
            settings::GalaxyType& type = s.u.Tables().GalaxyTypes[t];
            type.NewFreq = 5000;
            type.NewFrames = static_cast<Integer>(c.newFrames);
            type.NovaFreq = static_cast<Integer>(c.novaFreq);
            type.PulsarFreq = static_cast<Integer>(c.pulsarFreq);
            type.CometFreq = 0;
            // Large sprites on fast orbits: a sprite left behind shows at once.
            type.NewExtMult = 9999;
            type.Rotation = 30000;
        }
        int most = 0;
        s.u.Host().OnPump([&](int) { most = std::max(most, s.u.LitPixels()); });
        s.u.StopAfterFrames(static_cast<int>(s.CycleFrames()));
        RunUniverse(s.u.Context());
        EXPECT_GT(most, 0) << c.name;
        EXPECT_LE(most, 40 * (c.trail + c.spritePixels)) << c.name;
    }
}

// The hash of the surface after every frame of a run of `frames` frames.
std::vector<std::uint64_t> FrameHashes(HeadlessUniverse& u, int frames,
                                       const std::function<void(int)>& alsoAtPump = {}) {
    std::vector<std::uint64_t> hashes;
    u.Host().OnPump([&](int pump) {
        hashes.push_back(u.FrameHash());
        if (alsoAtPump) alsoAtPump(pump);
    });
    u.StopAfterFrames(frames);
    RunUniverse(u.Context());
    return hashes;
}

// The same seed gives the same frames, also for two engines in one process, one of them run from
// inside the other's frame wait (as a nested animation would be).
TEST(UniverseRun, SameSeedSameFramesSideBySide) {
    constexpr int kFrames = 120;
    const auto prepare = [](HeadlessUniverse& u) {
        u.StoreFactorySet0();
        u.SetUniverseValue("Universe_Stars", "2000");
        u.SetUniverseValue("Universe_Galaxy", "12");
        u.SetUniverseValue("Universe_ESteps", "60");
        u.SetUniverseValue("Universe_GSteps", "20");
        u.SetUniverseValue("Universe_STrail", "3");
        u.LoadForRun();
    };
    HeadlessUniverse clean(200, 150, 99);
    prepare(clean);
    const std::vector<std::uint64_t> expected = FrameHashes(clean, kFrames);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kFrames));

    HeadlessUniverse outer(200, 150, 99);
    HeadlessUniverse inner(200, 150, 99);
    prepare(outer);
    prepare(inner);
    std::vector<std::uint64_t> nested;
    const std::vector<std::uint64_t> outerHashes = FrameHashes(outer, kFrames, [&](int pump) {
        if (pump == kFrames / 2) nested = FrameHashes(inner, kFrames);
    });
    EXPECT_EQ(outerHashes, expected);
    EXPECT_EQ(nested, expected);

    HeadlessUniverse other(200, 150, 100);
    prepare(other);
    EXPECT_NE(FrameHashes(other, kFrames), expected);
}

// A preview stamps every frame and waits at least the floor, also with no frame delay set, and
// leaves the frame delay as it found it.
TEST(GalaxyPreview, FramesArePacedAtLeastAtTheFloor) {
    for (const Long delay : {Long{0}, Long{4}, Long{40}}) {
        SmallUniverse s;
        s.u.LoadForRun();
        s.u.Context().Pacing.FrameDelay = delay;
        RunGalaxyPreview(s.u.Context(),
                         {.Index = 0, .Mode = 1, .FrameLimit = 5, .StarBase = 500, .Trail = 1});
        const Long paced = std::max(delay, kPreviewFrameFloorMs);
        // Four frame waits (the fifth frame ends at the limit); each pump moves the clock by 1 ms.
        EXPECT_EQ(s.u.Host().MillisecondsWaited(), 4 * (paced - 1)) << "delay " << delay;
        EXPECT_EQ(s.u.Context().Pacing.FrameDelay, delay);
        EXPECT_GT(s.u.LitPixels(), 0);
    }
}

TEST(GalaxyPreview, AbortAlreadySetDrawsOneFrameAndClearsIt) {
    for (const bool composite : {false, true}) {
        SmallUniverse s;
        s.u.LoadForRun();
        s.u.Context().Flags.EffectAbortFlag = true;
        RunGalaxyPreview(s.u.Context(), {.Index = 2, .StarBase = 300, .Trail = 50, .Composite = composite});
        EXPECT_EQ(s.u.Host().Pumps(), 2);  // one frame: a pump, a wait for the floor, a pump
        EXPECT_FALSE(s.u.Context().Flags.EffectAbortFlag);
        EXPECT_EQ(s.u.Context().Universe.STrail, 50);  // 30000 \ 300 = 100 allows it
        EXPECT_GT(s.u.LitPixels(), 0);
    }
}

}  // namespace
}  // namespace orv::engine
