#include "engine/tour_stages.h"

#include <memory>
#include <vector>

#include "engine_fixture.h"

namespace orv::engine {
namespace {

// Instances 0..3 of types 10, 11, 12 and composite 2 (entry 52), whose major type is 13.
class TourStagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int t = 10; t <= 13; ++t) tables->GalaxyTypes[t].NewFreq = static_cast<Integer>(t * 100);
        tables->GalaxyTypes[52].IsComposite = settings::kTrue;
        tables->GalaxyTypes[52].NewFreq = 9999;  // never read: the composite stands for its major type
        tables->Composites[2].CompGalType[0] = 13;
        universe.NewFreq = 200;
        universe.GPCtrl = 2;
    }
    Integer Rate(Integer visit, Integer ctrlStep, Single t, bool touring = true, Integer previewMode = 0) {
        return TourStageNewFreq(*tables, universe, types, blend, visit, ctrlStep, t, touring, previewMode);
    }
    std::unique_ptr<settings::SettingsTables> tables = std::make_unique<settings::SettingsTables>();
    UniverseSettings universe;
    std::vector<Integer> types{10, 11, 12, 52};
    Single blend = -1;
};

TEST_F(TourStagesTest, ResolveSlotTypeTakesTheMajorTypeOfAComposite) {
    EXPECT_EQ(ResolveSlotType(*tables, types, 1), 11);
    EXPECT_EQ(ResolveSlotType(*tables, types, 3), 13);
    EXPECT_EQ(ResolveSlotType(*tables, types, 4), 0);  // no such instance
    EXPECT_EQ(ResolveSlotType(*tables, types, -1), 0);
    std::vector<Integer> broken{70};
    EXPECT_EQ(ResolveSlotType(*tables, broken, 0), 0);  // no such table entry
}

TEST_F(TourStagesTest, RateByStageOfTheTour) {
    struct Case {
        Integer visit, ctrlStep;
        Single t;
        bool touring;
        Integer expected;
    };
    const Case cases[] = {
        {0, 1, 0.0f, true, 200},     // the first visit has no previous instance
        {3, 1, 0.0f, true, 1200},    // leaving instance 2: its type's rate at blend 1
        {3, 1, 1.0f, true, 200},     // ... the universe rate at blend 0
        {3, 1, 0.5f, true, 700},     // half way
        {3, 1, 0.0f, false, 1200},   // control step 1 fades also when not touring
        {1, 2, 0.0f, true, 200},     // approach
        {1, 3, 0.0f, true, 200},     // first core step starts at the universe rate
        {1, 3, 0.999f, true, 1100},  // ... and nearly reaches the visited type's
        {1, 4, 0.3f, true, 1100},    // further core steps: the visited type's rate
        {3, 4, 0.3f, true, 1300},    // a composite takes its major type's rate
        {1, 4, 0.3f, false, 200},    // the fly-out holds the universe rate
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rate(c.visit, c.ctrlStep, c.t, c.touring), c.expected)
            << c.visit << " " << c.ctrlStep << " " << c.t << " " << c.touring;
}

TEST_F(TourStagesTest, OneTypePreviewUsesTheTypesOwnRateAndStillSetsTheBlend) {
    EXPECT_EQ(Rate(0, 1, 1.0f, true, 1), 1000);
    EXPECT_NEAR(blend, 0.0f, 1e-7f);
    EXPECT_EQ(Rate(0, 32000, 0.0f, true, 1), 1000);
    EXPECT_FLOAT_EQ(blend, 1.0f);
    // A composite preview follows the stages like a universe run.
    EXPECT_EQ(Rate(3, 32000, 0.0f, true, 2), 1300);
}

TEST_F(TourStagesTest, BlendFallsSlowlyAtBothEnds) {
    Rate(0, 2, 0.5f);
    EXPECT_NEAR(blend, 0.5f, 1e-6f);
    Rate(0, 2, 0.25f);
    EXPECT_NEAR(blend, 0.8535534f, 1e-6f);
}

TEST_F(TourStagesTest, BlendIsTheCosineOfTheExactProductOfTAndTheSinglePi) {
    // With 160 frames per control step, positions 13, 35 and 45: a product t * pi rounded to single
    // before the cosine would give rates one off from these.
    universe.NewFreq = 1250;
    struct Case {
        Integer ctrlStep;
        Single t;
        Integer typeRate;
        Single blend;
        Integer rate;
    };
    const Case cases[] = {
        {1, 35 / 160.0f, 6867, 0.886505246f, 6230},  // leaving instance 2
        {1, 45 / 160.0f, 3326, 0.817196608f, 2946},
        {3, 13 / 160.0f, 5540, 0.983799517f, 1320},  // entering the core of instance 1
        {3, 45 / 160.0f, 6187, 0.817196608f, 2153},
    };
    for (const Case& c : cases) {
        tables->GalaxyTypes[c.ctrlStep == 1 ? 12 : 11].NewFreq = c.typeRate;
        const Integer visit = c.ctrlStep == 1 ? 3 : 1;
        EXPECT_EQ(Rate(visit, c.ctrlStep, c.t), c.rate) << c.ctrlStep << " " << c.t;
        EXPECT_EQ(blend, c.blend) << c.t;
    }
}

}  // namespace
}  // namespace orv::engine
