#include "engine/universe_creation.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/run_state.h"
#include "tests/engine/engine_fixture.h"

namespace orv::engine {
namespace {

// One instance of a Nebula type that also shapes the universe; every draw is 0.1, no particle
// fails (Persist 1), no frame delay.
class Creation : public EngineTest {
protected:
    void SetUp() override {
        UniverseSettings& u = ctx.Universe;
        u.Stars = 10;
        u.Galaxy = 1;
        u.STrail = 1;
        u.ESteps = 9;
        u.Persist = 1;
        u.Damping = 0.995f;
        u.DstCen = 10;
        settings::GalaxyType& t = rig.Type(0);
        t.GalStyle = 4;
        t.CP_Points = 3;
        t.RadiusFactor = 0.294100016f;
        t.GHW_Ratio = 0.77f;
        t.UniGalPct = 1;
        rig.random.SetScript({0.1f});
        run->Allocate({.Stars = 10, .Galaxy = 1, .STrail = 1});
        run->ProfileType = 0;
        run->ExpandScale = 1;
    }
    std::unique_ptr<RunState> run = std::make_unique<RunState>();
};

// The universe ribbon's points and the damping ramp of the last quarter are worked in double and
// rounded once where they are kept; rounded step by step they come out one place lower or higher.
TEST_F(Creation, RibbonAndDampingRampRoundOnce) {
    RunUniverseCreation(ctx, *run);
    // (0.1 - 0.5) * 2 * 0.2941 for the x of every point (in single steps: -0.235280022).
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(ctx.Shape.UniverseRibbonX[i], -0.235280007f) << i;
    EXPECT_EQ(ctx.Shape.UniverseRibbonY[0], -0.181165606f);
    // Nine frames: eight of the user's damping, then the ramp's first factor, 0.995 cos(pi / 18).
    // In single steps it is 0.941367388.
    EXPECT_EQ(run->ExpandScale, 0.941367447f);
}

}  // namespace
}  // namespace orv::engine
