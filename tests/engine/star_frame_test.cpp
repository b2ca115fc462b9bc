#include "engine/star_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/comets.h"
#include "engine/framebuffer.h"
#include "engine/run_state.h"
#include "engine/star_motion.h"
#include "engine/star_recycling.h"
#include "engine/tour_stages.h"
#include "engine/type_advance.h"
#include "engine/type_preparation.h"
#include "engine/universe_run.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/headless_universe.h"

namespace orv::engine {
namespace {

TEST(RetirementCount, WholeHundredsAndAChanceForTheRest) {
    struct Case {
        Integer rate;
        float draw;
        Long count;
    };
    const Case cases[] = {{0, 0.0f, 0},  {1250, 0.49f, 13}, {1250, 0.5f, 12},
                          {50, 0.3f, 1}, {50, 0.6f, 0},     {300, 0.0f, 3}};
    for (const Case& c : cases) {
        ScriptedRandom rng({c.draw});
        EXPECT_EQ(RetirementCount(rng, c.rate), c.count) << c.rate << " " << c.draw;
        EXPECT_EQ(rng.Draws(), 1);
    }
}

// The chance is compared in double: in single, a draw just below (r mod 100) / 100 times 100 rounds
// up onto r mod 100 and the extra star is lost.
TEST(RetirementCount, ADrawJustBelowTheChanceCounts) {
    ScriptedRandom rng({0.0899999961f, 0.969999969f});
    EXPECT_EQ(RetirementCount(rng, 9), 1);
    EXPECT_EQ(RetirementCount(rng, 1297), 13);
}

TEST(UniverseClamps, RangesThenTrailLimitThenScalings) {
    UniverseSettings u{};
    u.Stars = 5000;
    u.STrail = 10;
    u.Damping = 0.01f;
    u.NewPctStEx = 85.5f;  // halves to even: 86
    u.AmMaxExt = 1000;
    u.Expand = 2500;
    u.DstCen = 4000;
    u.GravForce = 5;
    u.Galaxy = 0;
    ClampUniverseForRun(u);
    EXPECT_EQ(u.STrail, 6);
    EXPECT_FLOAT_EQ(u.Damping, 0.995f);
    EXPECT_FLOAT_EQ(u.NewPctStEx, 0.86f);
    EXPECT_FLOAT_EQ(u.AmMaxExt, 10.0f);
    EXPECT_FLOAT_EQ(u.Expand, 2.5f);
    EXPECT_FLOAT_EQ(u.DstCen, 40.0f);
    EXPECT_FLOAT_EQ(u.GravForce, 5e-7f);
    EXPECT_EQ(u.Galaxy, 1);
    // The factor is worked in double and rounded once: 5e-5 gives 0.999975026, not the 0.999974966
    // of single steps.
    for (const auto& [stored, factor] : {std::pair{1.0f, 0.5f}, std::pair{0.0f, 1.0f}, std::pair{7.0f, 0.5f},
                                         std::pair{4.99999987e-05f, 0.999975026f}}) {
        UniverseSettings d{};
        d.Damping = stored;
        ClampUniverseForRun(d);
        EXPECT_EQ(d.Damping, factor) << stored;
    }
}

// A composite instance of members A (weight 1) and B (weight 3) and a composite without members.
class CompositePick : public EngineTest {
protected:
    void SetUp() override {
        rig.Type(50).IsComposite = settings::kTrue;
        settings::CompositeGalaxy& c = rig.tables->Composites[0];
        c.CompGalCount = 2;
        c.CompGalType[0] = 3;
        c.CompGalType[1] = 9;
        c.CumWeight[0] = 1;
        c.CumWeight[1] = 4;
        rig.Type(51).IsComposite = settings::kTrue;
        rig.tables->Composites[1].CompGalCount = 0;
        rig.tables->Composites[1].CompGalType[0] = 7;
    }
};

TEST_F(CompositePick, MembersByWeightAndOneRuleForNoMembers) {
    rig.random.SetScript({0.2f, 0.3f, 0.99f});
    EXPECT_EQ(PickCompositeMember(ctx, 50), 3);
    EXPECT_EQ(PickCompositeMember(ctx, 50), 9);
    EXPECT_EQ(PickCompositeMember(ctx, 50), 9);
    const int draws = rig.random.Draws();
    EXPECT_EQ(PickCompositeMember(ctx, 5), 5);
    EXPECT_EQ(PickCompositeMember(ctx, 70), 0);
    // The stars of an instance without members take the type the camera tour resolves it to.
    const std::vector<Integer> instances{51};
    EXPECT_EQ(PickCompositeMember(ctx, 51), ResolveSlotType(*rig.tables, instances, 0));
    EXPECT_EQ(PickCompositeMember(ctx, 51), 7);
    EXPECT_EQ(rig.random.Draws(), draws);
}

// The event of a reborn star, rolled with one draw against the pulsar chance and then against
// both chances summed in double. Every draw of the script is the roll's value.
using Rebirth = EngineTest;

TEST_F(Rebirth, RollsPulsarNovaOrFlash) {
    settings::GalaxyType& t = rig.Type(0);
    t.PulsarProbability = 1e-4f;
    t.NovaProbability = 0.0015f;
    t.PulsarCycles = 2;
    t.PulsarFrames = 40;
    t.NovaFrames = 30;
    t.NewFrames = 8;
    struct Case {
        float roll;
        Integer pulsar, nova, flash;
    };
    // 0.0016 as a single lies below 0.0001 + 0.0015 in double, but not below their single sum.
    const Case cases[] = {{0.00005f, 80, 0, 0}, {0.0016f, 0, 30, 0}, {0.00161f, 0, 0, 8}};
    for (const Case& c : cases) {
        auto run = std::make_unique<RunState>();
        run->Allocate({.Stars = 10, .Galaxy = 1, .STrail = 1});
        run->GalaxyViewZ[0] = 10;
        rig.random.SetScript({c.roll});
        RecycleStar(ctx, *run, 3, 1);
        EXPECT_EQ(run->StarPulsarLeft[3], c.pulsar) << c.roll;
        EXPECT_EQ(run->StarNovaLeft[3], c.nova) << c.roll;
        EXPECT_EQ(run->StarFlashLeft[3], c.flash) << c.roll;
    }
}

// One instance straight ahead at depth 10 on a 64 x 48 surface, stars of an unprepared type that
// neither turns nor tilts (Rotate with orbit cos 1, level tilt cos 1), no retirements.
class FrameStep : public EngineTest {
protected:
    void SetUp() override {
        ctx.Display.SurfaceDC = &fb;
        ctx.Display.CenterX = 32;
        ctx.Display.CenterY = 24;
        ctx.Display.ProjectionScale = 28;
        ctx.Display.ActiveFocalLength = 1;
        ctx.Universe.NewFreq = 0;
        rig.Type(0).LevelTiltCos.fill(1.0f);
        run->Allocate({.Stars = 10, .Galaxy = 1, .STrail = 1});
        run->GalaxyViewZ[0] = 10;
        for (std::size_t i = 0; i < run->StarX.size(); ++i) {
            run->StarOrbitCos[i] = 1;
            run->StarColour[i] = 0xFFFFFF;
            run->StarX[i] = 0.5f * static_cast<float>(i);
        }
    }
    int Lit() const {
        int n = 0;
        for (Colour c : fb.Pixels()) n += c != 0;
        return n;
    }
    Framebuffer fb{64, 48};
    std::unique_ptr<RunState> run = std::make_unique<RunState>();
};

// Positions that would overflow a 32-bit screen coordinate, or are not numbers, are not drawn and
// keep their slot: the next frame's erase lands on the old, harmless place.
TEST_F(FrameStep, UnrepresentablePositionsAreNotDrawn) {
    const float inf = std::numeric_limits<float>::infinity();
    for (const float x : {1e30f, -1e30f, inf, std::nanf("")}) {
        fb.Clear();
        run->StarX[3] = x;
        run->TrailScreenX[3] = -5;
        AnimateStarFrame(ctx, *run, {.CtrlStep = 1});
        EXPECT_EQ(run->TrailScreenX[3], -5) << x;
        EXPECT_EQ(Lit(), 9) << x;  // the other nine stars
    }
}

// The tilt and the instance's view position are added up and projected in double: a tilted star
// whose view, rounded to single step by step, lands on column 32 is drawn at 33.
TEST_F(FrameStep, TiltAndViewPositionAreProjectedAsWorked) {
    rig.Type(0).LevelTiltCos[0] = 0.8f;
    rig.Type(0).LevelTiltSin[0] = 0.6f;
    run->GalaxyViewX[0] = 0.1f;
    run->StarX[3] = 0.0703125f;
    run->StarY[3] = -0.87109375f;
    run->StarZ[3] = 0.0751953125f;
    AnimateStarFrame(ctx, *run, {.CtrlStep = 1});
    EXPECT_EQ(run->TrailScreenX[3], 33);
    EXPECT_EQ(run->TrailScreenY[3], 26);
}

TEST_F(FrameStep, DepthMustBeAboveTheCameraPlane) {
    run->GalaxyViewZ[0] = 0.0001f;
    AnimateStarFrame(ctx, *run, {.CtrlStep = 1});
    EXPECT_EQ(Lit(), 0);
    run->GalaxyViewZ[0] = std::nextafter(0.0001f, 1.0f);
    AnimateStarFrame(ctx, *run, {.CtrlStep = 1});
    EXPECT_GT(Lit(), 0);
}

// Every star of a hue-cycling type takes one hue step a frame, whatever it is doing (plain, in a
// flash, of an instance out of range), in single-pixel and trail mode, and a plain star is drawn in
// the colour its last step gave it.
TEST_F(FrameStep, EachFrameStepsEveryHueOnceAndDrawsTheSteppedColour) {
    for (int h = 0; h < 360; ++h) ctx.Colours.PaletteTable[0][static_cast<std::size_t>(h)] = 0x10000u + h;
    rig.Type(0).HueWheelActive = settings::kTrue;
    rig.Type(0).HWheelInc = 10;
    for (const Integer trail : {1, 3}) {
        run->Allocate({.Stars = 10, .Galaxy = 1, .STrail = trail});
        run->GalaxyViewZ[0] = 10;
        for (std::size_t i = 0; i < run->StarX.size(); ++i) {
            run->StarOrbitCos[i] = 1;
            run->StarColour[i] = 0xFFFFFF;
            run->StarX[i] = 0.5f * static_cast<float>(i);
            run->StarHue[i] = 5.0f * static_cast<float>(i);
        }
        run->StarFlashLeft[2] = 3;
        run->StarGalaxy[4] = 7;
        run->StarType[6] = 60;
        for (int frame = 1; frame <= 3; ++frame) {
            fb.Clear();
            AnimateStarFrame(ctx, *run, {.CtrlStep = 1});
            // The first frame draws the colour the star was given, each later one its stepped hue's.
            const Colour want = frame == 1 ? 0xFFFFFFu : 0x10000u + 10u * static_cast<Colour>(frame - 1);
            const auto slots = static_cast<std::size_t>(trail);
            const std::size_t last =
                (static_cast<std::size_t>(run->TrailCursor) + slots - 1) % slots;  // star 0's
            EXPECT_EQ(fb.Pixel(run->TrailScreenX[last], run->TrailScreenY[last]), want)
                << trail << " " << frame;
        }
        SettleStarHues(*run);
        for (std::size_t i = 0; i < run->StarX.size(); ++i) {
            const float hue = 5.0f * static_cast<float>(i) + (i == 6 ? 0.0f : 30.0f);
            EXPECT_EQ(run->StarHue[i], hue) << trail << " star " << i;
            if (i != 6) {
                EXPECT_EQ(run->StarColour[i], 0x10000u + static_cast<Colour>(hue)) << trail << " star " << i;
            }
        }
    }
}

// Each motion is worked in double and rounds a position or velocity once, when it is stored; the
// expected values differ from those of single steps in the last place.
TEST(StarMotion, MovesRoundOnceWhenStored) {
    struct Case {
        Integer motion;
        float x, y, z, vx, vy;  // the star before the move
        float orbitCos, orbitSin, force, height;
        Integer persist;
        Long age;
        float wantX, wantY, wantZ, wantVX;
    };
    const Case cases[] = {
        // A turn: x c - z s, z c + x s (single steps: -0.613072693, -0.374986827).
        {kMotionRotate, -0.620594621f, 0, -0.36240238f, 0, 0, 0.99979192f, 0.0203995239f, 0, 0, 0, 0,
         -0.613072634f, 0, -0.374986798f, 0},
        // The pull towards the core (single steps: vx -0.000744468533).
        {kMotionReflect, -0.331271708f, -0.0807673261f, 0.223263979f, -0.00268659648f, 0, 0, 0,
         0.000973850256f, 0, 0, 0, -0.332016170f, -0.0802938193f, 0.221955061f, -0.000744468474f},
        // The decaying wave height (single steps: 0.089910686).
        {kMotionWave, 0, 0, 0, 0, 1.47400832f, 0, 0, 0, 1.16788268f, 14, 167, 0, 0.0899106786f, 0, 0},
    };
    for (const Case& c : cases) {
        auto run = std::make_unique<RunState>();
        run->Allocate({.Stars = 1, .Galaxy = 1, .STrail = 1});
        run->StarX[0] = c.x;
        run->StarY[0] = c.y;
        run->StarZ[0] = c.z;
        run->StarVX[0] = c.vx;
        run->StarVY[0] = c.vy;
        run->StarOrbitCos[0] = c.orbitCos;
        run->StarOrbitSin[0] = c.orbitSin;
        run->StarAge[0] = c.age;
        MotionView m;
        m.MotionClass = c.motion;
        m.ReflectForce = c.force;
        m.HeightScale = c.height;
        m.WavePersist = c.persist;
        MoveStar(m, StarPointers(*run), 0, false);
        EXPECT_EQ(run->StarX[0], c.wantX) << c.motion;
        EXPECT_EQ(run->StarY[0], c.wantY) << c.motion;
        EXPECT_EQ(run->StarZ[0], c.wantZ) << c.motion;
        EXPECT_EQ(run->StarVX[0], c.wantVX) << c.motion;
    }
}

// The comet type of factory set 0's first galaxy with its frequency at the top: a comet starts in
// every frame where one may.
class Comets : public ::testing::Test {
protected:
    void SetUp() override {
        u.StoreFactorySet0();
        u.LoadForRun();
        settings::GalaxyType& type = u.Tables().GalaxyTypes[0];
        type.CometFreq = 10000;
        PrepareGalaxyTypes(u.Context());
        run->Allocate({.Stars = 10, .Galaxy = 1, .STrail = 1});
        run->GalaxyViewZ[0] = u.Tables().GalaxyTypes[0].DistanceFactor;
    }
    int CometsStarted() const {
        int n = 0;
        for (Integer left : run->CometParticlesLeft) n += left > 0;
        return n;
    }
    int ParticlesAlive() const {
        int n = 0;
        for (auto drawn : run->CometPartDrawn) n += drawn != 0;
        return n;
    }
    test_support::HeadlessUniverse u{200, 150, 5};
    std::unique_ptr<RunState> run = std::make_unique<RunState>();
};

// No comet starts before control step 3 of a visit, and none without a head to start it in (the
// capacity of a visit whose comets were never reset).
TEST_F(Comets, StartOnlyWithCapacityFromControlStepThree) {
    struct Case {
        Integer capacity, ctrlStep;
        int started;
    };
    const Case cases[] = {{0, 3, 0}, {0, 32000, 0}, {41, 1, 0}, {41, 2, 0}, {41, 3, 1}, {1, 32000, 1}};
    for (const Case& c : cases) {
        AllocateCometHeads(*run);
        std::fill(run->CometPartDrawn.begin(), run->CometPartDrawn.end(), 0);
        UpdateComets(u.Context(), *run, 0, 0, run->GalaxyViewZ[0], 0, 0, c.capacity, c.ctrlStep);
        EXPECT_EQ(CometsStarted(), c.started) << c.capacity << " " << c.ctrlStep;
        EXPECT_EQ(ParticlesAlive(), c.started * u.Tables().GalaxyTypes[0].CometStars);
    }
}

// Comets move, draw and die out; a reset between visits leaves nothing of them on the screen.
TEST_F(Comets, ResetErasesEveryParticleLeftOnScreen) {
    run->CometCapacity = CometCapacityFor(u.Tables().GalaxyTypes[0].CometStars);
    for (int frame = 0; frame < 200; ++frame)
        UpdateComets(u.Context(), *run, 0, 0, run->GalaxyViewZ[0], 0, 0, run->CometCapacity, 5);
    EXPECT_GT(u.LitPixels(), 0);
    ResetComets(u.Context(), *run, 1, 0);
    EXPECT_EQ(u.LitPixels(), 0);
    EXPECT_EQ(ParticlesAlive(), 0);
    EXPECT_EQ(CometsStarted(), 0);
}

// One comet head of a Standard type with one particle, which every frame renews from the head
// (every draw 0.9: no start, the particle fails its persistence of 0.5, the head stays active).
// The head's turn, its tilt and the solar wind are worked in double; a particle keeps its
// position and velocity rounded once.
class CometHead : public EngineTest {
protected:
    void SetUp() override {
        settings::GalaxyType& t = rig.Type(0);
        t.CometStars = 1;
        t.CometWindSpeed = 0.0123f;
        t.CometSPersist = 0.5f;
        t.CometCPersist = 0.9999f;
        t.LevelTiltCos[0] = 0.8f;
        t.LevelTiltSin[0] = 0.6f;
        rig.random.SetScript({0.9f});
        run->Allocate({.Stars = 10, .Galaxy = 1, .STrail = 1});
        run->CometActive[0] = 1;
        run->CometParticlesLeft[0] = 1;
        run->CometPartDrawn[0] = 1;
    }
    void Head(Single x, Single y, Single z, Single orbitCos, Single orbitSin) {
        run->CometX[0] = x;
        run->CometY[0] = y;
        run->CometZ[0] = z;
        run->CometOrbitCos[0] = orbitCos;
        run->CometOrbitSin[0] = orbitSin;
        UpdateComets(ctx, *run, 0, 0, 10, 0, 0, 1, 3);
    }
    std::unique_ptr<RunState> run = std::make_unique<RunState>();
};

TEST_F(CometHead, TurnTiltAndWindRoundOnce) {
    Head(0.333899975f, 0, -0.191699997f, 0.99995f, 0.0099998f);
    EXPECT_EQ(run->CometX[0], 0.335800231f);  // 0.33580026 in single steps

    Head(0.0371f, 0.0117f, -0.0213f, 1, 0);  // no turn
    EXPECT_EQ(run->CometPartX[0], 0.0371f);
    EXPECT_EQ(run->CometPartZ[0], -0.0100199999f);  // tilted: y sin + z cos
    EXPECT_EQ(run->CometPartVX[0], 0.0102891121f);  // the wind, 0.0123 along the head's direction
    EXPECT_EQ(run->CometPartVY[0], -0.00614018738f);
}

TEST(CometCapacity, BlocksFitTheParticles) {
    EXPECT_EQ(CometCapacityFor(60), 41);
    EXPECT_EQ(CometCapacityFor(999), 2);
    EXPECT_EQ(CometCapacityFor(1), 100);
    EXPECT_EQ(CometCapacityFor(0), 100);
}

}  // namespace
}  // namespace orv::engine
