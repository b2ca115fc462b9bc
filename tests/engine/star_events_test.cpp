#include "engine/star_events.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine_fixture.h"
#include "settings/value_helpers.h"

namespace orv::engine {
namespace {

constexpr Long Grey(Long v) {
    return v + 256 * v + 65536 * v;
}

class StarEventsTest : public ::testing::Test {
protected:
    void Pulsar(Integer frames, Integer minExt, Integer maxExt, Integer hueStart, Integer hueEnd) {
        type.PulsarFrames = frames;
        type.PulsarMinExt = minExt;
        type.PulsarMaxExt = maxExt;
        type.HWC_Start = hueStart;
        type.HWC_End = hueEnd;
        BuildPulsarTables(*tables);
    }
    std::unique_ptr<settings::SettingsTables> tables = std::make_unique<settings::SettingsTables>();
    settings::GalaxyType& type = tables->GalaxyTypes[9];
};

TEST_F(StarEventsTest, NewStarRampRisesPeaksAndFalls) {
    struct Case {
        Integer frames;
        std::vector<Long> greys;  // entries 0..frames
    };
    const Case cases[] = {
        {1, {80, 255}},
        {4, {80, 167, 232, 255, 204}},
        {8, {80, 125, 167, 204, 232, 249, 255, 232, 168}},
    };
    for (const Case& c : cases) {
        type.NewStarRamp.fill(7);
        type.NewFrames = c.frames;
        BuildNewStarTables(*tables);
        for (std::size_t k = 0; k < c.greys.size(); ++k)
            EXPECT_EQ(type.NewStarRamp[k], Grey(c.greys[k])) << c.frames << " #" << k;
        for (std::size_t k = c.greys.size(); k < 100; ++k) EXPECT_EQ(type.NewStarRamp[k], 0) << k;
    }
}

TEST_F(StarEventsTest, FrameCountsAreLimitedInTheRecord) {
    struct Case {
        Integer stored, kept;
    };
    for (const Case& c : {Case{0, 0}, Case{150, 99}, Case{-3, 0}, Case{99, 99}}) {
        type.NewFrames = c.stored;
        type.PulsarFrames = c.stored;
        type.NewStarRamp.fill(7);
        BuildNewStarTables(*tables);
        BuildPulsarTables(*tables);
        EXPECT_EQ(type.NewFrames, c.kept);
        EXPECT_EQ(type.PulsarFrames, c.kept);
        if (c.kept == 0) {
            for (Long v : type.NewStarRamp) EXPECT_EQ(v, 0);
            for (Long v : type.PulsarColors) EXPECT_EQ(v, 0);
        } else {
            EXPECT_EQ(type.NewStarRamp[c.kept - c.kept / 4], Grey(255));
        }
    }
    EXPECT_EQ(tables->GalaxyTypes[50].NewFrames, 0);  // composite entries are not touched
}

TEST_F(StarEventsTest, DefaultPulsarCycle) {
    Pulsar(40, 50, 1000, 140, 220);  // the defaults of a galaxy type
    struct Case {
        int i;
        Rgb rgb;
        float extent;
    };
    // The extents to the last place: the angle is i / 40 of the single 2 pi plus the offset, in
    // double, and only the extent is rounded to single.
    const Case cases[] = {
        {0, {9, 40, 19}, 0.0500000007f},     // hue 140 faded by sin 9 degrees
        {8, {54, 252, 211}, 0.378217012f},   // last fade-in entry, sin 81 degrees
        {9, {55, 255, 234}, 0.450693697f},   // unfaded
        {20, {55, 121, 255}, 1.0f},          // mid-cycle: hue 220 and the largest extent
        {30, {55, 255, 255}, 0.524999857f},  // last unfaded
        {31, {54, 252, 231}, 0.450693518f},  // first fade-out entry, sin 81 degrees
        {39, {9, 40, 19}, 0.0558480173f},    // sin 9 degrees
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToRgb(static_cast<Colour>(type.PulsarColors[c.i])), c.rgb) << c.i;
        EXPECT_EQ(type.PulsarExtents[c.i], c.extent) << c.i;
    }
    EXPECT_EQ(type.PulsarColors[40], 0);
    EXPECT_EQ(type.PulsarExtents[40], 0.0f);
}

TEST_F(StarEventsTest, ShortCyclesFadeLittleOrNothing) {
    Pulsar(1, 50, 1000, 140, 220);
    EXPECT_EQ(ToRgb(static_cast<Colour>(type.PulsarColors[0])), (Rgb{55, 255, 121}));  // unfaded hue 140
    EXPECT_FLOAT_EQ(type.PulsarExtents[0], 0.05f);

    Pulsar(7, 50, 1000, 140, 220);  // one faded entry at each end, both by sin(2 pi / 7)
    EXPECT_EQ(ToRgb(static_cast<Colour>(type.PulsarColors[0])), (Rgb{43, 199, 95}));
    EXPECT_EQ(ToRgb(static_cast<Colour>(type.PulsarColors[1])), (Rgb{55, 255, 171}));
    EXPECT_EQ(ToRgb(static_cast<Colour>(type.PulsarColors[6])), (Rgb{43, 199, 134}));
}

TEST_F(StarEventsTest, FadeOutMirrorsFadeInExactly) {
    // 36 frames: entries 2 and 33 both fade by sin 30 degrees, exactly one half, so every channel
    // of hue 0 (255, 55, 55) lands on a half and rounds to even. An angle that drifted below 30
    // degrees on its way down would give 27 for the 27.5.
    Pulsar(36, 50, 1000, 0, 0);
    EXPECT_EQ(ToRgb(static_cast<Colour>(type.PulsarColors[2])), (Rgb{128, 28, 28}));
    EXPECT_EQ(ToRgb(static_cast<Colour>(type.PulsarColors[33])), (Rgb{128, 28, 28}));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(type.PulsarColors[i], type.PulsarColors[35 - i]) << i;
}

TEST_F(StarEventsTest, SwappedBoundsGiveTheSameHuesButAShrinkingExtent) {
    Pulsar(40, 1000, 50, 220, 140);
    EXPECT_EQ(ToRgb(static_cast<Colour>(type.PulsarColors[0])), (Rgb{9, 40, 19}));
    EXPECT_EQ(ToRgb(static_cast<Colour>(type.PulsarColors[20])), (Rgb{55, 121, 255}));
    EXPECT_FLOAT_EQ(type.PulsarExtents[0], 1.0f);
    EXPECT_FLOAT_EQ(type.PulsarExtents[20], 0.05f);
}

TEST_F(StarEventsTest, HueBoundsAboveTheWheelWrapAndLargeBoundsDoNotOverflow) {
    Pulsar(2, 50, 1000, 500, 500);  // hue 140 once taken modulo 360
    EXPECT_EQ(ToRgb(static_cast<Colour>(type.PulsarColors[0])), (Rgb{55, 255, 121}));

    Pulsar(2, 30000, 30000, 30000, 30000);  // every sum passes 16 bits
    EXPECT_EQ(type.PulsarColors[0], settings::HueToRgb(30000 % 360, 55, 100, 100, 100));
    EXPECT_FLOAT_EQ(type.PulsarExtents[1], 30.0f);
}

}  // namespace
}  // namespace orv::engine
