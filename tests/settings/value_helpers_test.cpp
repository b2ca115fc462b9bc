/*
 * Checks the small value helpers: clamps, minimum and maximum, picking a field from
 * comma-separated text, packing colours, mapping a hue to a colour, and scaling a colour. Colours
 * are packed with red in the low byte, green in the next and blue in the third. The tests pin down
 * results at the edges, such as bounds in reverse order, NaN, indexes past the last field and
 * channels beyond 255.
 */
#include "settings/value_helpers.h"

#include <gtest/gtest.h>

#include <limits>

namespace orv::settings {
namespace {

struct Rgb {
    Long red, green, blue;
};
// This unpacks bits 0–7, 8–15 and 16–23. ComposeColor(1, 2, 3) is 1 + 512 + 196608, which unpacks
// to 1, 2, 3.
Rgb Channels(Long colour) {
    return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
}

TEST(ValueHelpers, ClampTestsLowerBoundFirst) {
    struct Case {
        Integer value, lo, hi, out;
    };
    // ClampInt tests the lower bound before the upper one. With lo 10 and hi 0, the value 5 gives
    // 10, while 10 is not below lo but is above hi, so it gives 0.
    for (const auto& c : {Case{5, 10, 0, 10}, Case{10, 10, 0, 0}, Case{20, 10, 0, 0}, Case{-5, 0, 9, 0},
                          Case{12, 0, 9, 9}, Case{4, 0, 9, 4}, Case{-32768, -32768, 32767, -32768}})
        EXPECT_EQ(ClampInt(c.value, c.lo, c.hi), c.out) << c.value << " " << c.lo << " " << c.hi;

    EXPECT_FLOAT_EQ(ClampSingle(0.99f, 0.25f, 1.0f), 0.99f);
    EXPECT_EQ(ClampSingle(1.0f, 0.1f, 0.9999f), 0.9999f);
    EXPECT_EQ(ClampSingle(0.0f, 0.1f, 0.9999f), 0.1f);
    EXPECT_EQ(ClampSingle(5.0f, 10.0f, 0.0f), 10.0f);
    EXPECT_EQ(ClampSingle(std::numeric_limits<float>::infinity(), 0.0f, 99.9f), 99.9f);
    EXPECT_EQ(ClampLong(30001, 1, 30000), 30000);
    EXPECT_EQ(ClampLong(std::numeric_limits<Long>::min(), 1, 30000), 1);
    EXPECT_EQ(ClampLong(1234, 1, 30000), 1234);
}

TEST(ValueHelpers, ClampSingleTakesNaNAsBelowTheLowerBound) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN gives the lower bound even when that bound lies above the upper one.
    EXPECT_EQ(ClampSingle(nan, 0.1f, 0.9999f), 0.1f);
    EXPECT_EQ(ClampSingle(nan, 10.0f, 0.0f), 10.0f);
}

TEST(ValueHelpers, MinimumAndMaximum) {
    EXPECT_EQ(MaxInt(3, -4), 3);
    EXPECT_EQ(MaxInt(-4, 3), 3);
    EXPECT_EQ(MinInt(3, -4), -4);
    EXPECT_EQ(MinInt(-4, 3), -4);
    EXPECT_EQ(MaxLong(70000, 2), 70000);
    EXPECT_EQ(MinLong(70000, 2), 2);
    EXPECT_EQ(MaxSingle(0.5f, 0.25f), 0.5f);
    // With NaN as the first argument, MaxSingle returns the second.
    EXPECT_EQ(MaxSingle(std::numeric_limits<float>::quiet_NaN(), 0.25f), 0.25f);
}

TEST(ValueHelpers, GetCsvFieldCountsWithPeriodFieldsPlusOne) {
    struct Case {
        const char* text;
        Integer n;
        const char* out;
    };
    // The field number wraps with a period of fields plus one. For "a, b,c", n 3 gives the empty
    // field and n 4 gives "a" again, while -1 also gives "a". Spaces around a field are trimmed
    // but a tab is kept, and a trailing comma adds an empty field.
    for (const auto& c :
         {Case{"a, b,c", 0, "a"}, Case{"a, b,c", 1, "b"}, Case{"a, b,c", 2, "c"}, Case{"a, b,c", 3, ""},
          Case{"a, b,c", 4, "a"}, Case{"a, b,c", 5, "b"}, Case{"a, b,c", -1, "a"}, Case{"", 0, ""},
          Case{"", 1, ""}, Case{"", 2, ""}, Case{"x,1,2", 2, "2"}, Case{"x,1,2,", 2, "2"},
          Case{"x,1,2,", 3, ""}, Case{"  0.9975  ,  7 ,", 0, "0.9975"}, Case{"  0.9975  ,  7 ,", 1, "7"},
          Case{"a,   ,b", 1, ""}, Case{"\tx ,y", 0, "\tx"}})
        EXPECT_EQ(GetCsvField(c.text, c.n), c.out) << "'" << c.text << "' n=" << c.n;
}

TEST(ValueHelpers, GetCsvFieldWithLargeCountsStaysOnItsPeriod) {
    // Three fields: period 4, and 32767 = 4 * 8191 + 3 is the empty field after the last.
    EXPECT_EQ(GetCsvField("a,b,c", 32767), "");
    EXPECT_EQ(GetCsvField("a,b,c", 32766), "c");
}

TEST(ValueHelpers, ComposeColorSaturatesChannels) {
    // Each channel is kept to 0..255 before packing, so 300 and 256 give 255 and -7 gives 0.
    EXPECT_EQ(ComposeColor(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(ComposeColor(300, 255, 256), 0xFFFFFF);
    EXPECT_EQ(ComposeColor(-7, 0, 0), 0);
}

TEST(ValueHelpers, HueToRgbFollowsTheSingleSixtieth) {
    struct Case {
        Integer hue;
        Rgb rgb;
    };
    // Base 55 and amplitudes 100. Hue 30 and 150 lose one on their rising channel (the multiplier
    // lies below 1/60); hue 90 and 210 keep their falling channel whole.
    for (const auto& c : {Case{0, {255, 55, 55}}, Case{30, {255, 154, 55}}, Case{59, {255, 251, 55}},
                          Case{60, {255, 255, 55}}, Case{90, {155, 255, 55}}, Case{120, {55, 255, 55}},
                          Case{150, {55, 255, 154}}, Case{180, {55, 255, 255}}, Case{210, {55, 155, 255}},
                          Case{240, {55, 55, 255}}, Case{270, {154, 55, 255}}, Case{300, {255, 55, 255}},
                          Case{330, {255, 55, 155}}, Case{359, {255, 55, 58}}}) {
        const Rgb got = Channels(HueToRgb(c.hue, 55, 100, 100, 100));
        EXPECT_EQ(got.red, c.rgb.red) << c.hue;
        EXPECT_EQ(got.green, c.rgb.green) << c.hue;
        EXPECT_EQ(got.blue, c.rgb.blue) << c.hue;
    }
    for (Integer hue : {Integer{360}, Integer{361}, Integer{1080}, Integer{32767}})
        EXPECT_EQ(HueToRgb(hue, 55, 100, 100, 100), 0) << hue;
}

TEST(ValueHelpers, HueToRgbWithBaseZeroNeverReaches255) {
    for (Integer hue = 0; hue < 360; ++hue) {
        // With base 0 and amplitude 127, a full channel reaches only 254, so no hue can give 255.
        const Rgb got = Channels(HueToRgb(hue, 0, 127, 127, 127));
        EXPECT_LE(got.red, 254) << hue;
        EXPECT_LE(got.green, 254) << hue;
        EXPECT_LE(got.blue, 254) << hue;
    }
}

TEST(ValueHelpers, HueToRgbUsesEachChannelsAmplitude) {
    // Hue 0: red full (10 + 2 * 20), green rising (base), blue base.
    EXPECT_EQ(HueToRgb(0, 10, 20, 30, 40), ComposeColor(50, 10, 10));
    // Hue 200, sector 3: red base, green falling, blue full.
    EXPECT_EQ(Channels(HueToRgb(200, 10, 20, 30, 40)).blue, 90);
}

TEST(ValueHelpers, HueToRgbNeverOverflowsOnExtremeArguments) {
    // No caller passes these; the channels saturate instead of overflowing 16 bits.
    EXPECT_EQ(HueToRgb(0, 32767, 32767, 32767, 32767), 0xFFFFFF);
    // When every argument is -32768, every channel is clamped to 0.
    EXPECT_EQ(HueToRgb(-32768, -32768, -32768, -32768, -32768), 0);
    EXPECT_EQ(HueToRgb(-30, 55, 100, 100, 100),
              ComposeColor(255, 0, 55));  // green floor(55 - 99.99999) is below 0
}

TEST(ValueHelpers, ScaleColorRoundsHalvesToEven) {
    struct Case {
        Long colour;
        float factor;
        Long out;
    };
    // Each channel is multiplied, rounded half to even and kept to 0..255. For ComposeColor(5, 7,
    // 3) at 0.5, the products 2.5, 3.5 and 1.5 give 2, 4 and 2.
    for (const auto& c :
         {Case{ComposeColor(200, 100, 50), 0.5f, ComposeColor(100, 50, 25)},
          Case{ComposeColor(5, 7, 3), 0.5f, ComposeColor(2, 4, 2)}, Case{0xFFFFFF, 2.0f, 0xFFFFFF},
          Case{0xFFFFFF, 1.0f, 0xFFFFFF}, Case{0x7F123456, 1.0f, 0x123456},  // the top byte is ignored
          Case{ComposeColor(10, 20, 30), 0.0f, 0}})
        EXPECT_EQ(ScaleColor(c.colour, c.factor), c.out) << std::hex << c.colour << " * " << c.factor;
}

TEST(ValueHelpers, ScaleColorStaysAColourForFactorsNoCallerPasses) {
    // Huge or infinite factors saturate to 255, while negative factors and NaN give 0 in every
    // channel.
    EXPECT_EQ(ScaleColor(0xFFFFFF, 1e30f), 0xFFFFFF);
    EXPECT_EQ(ScaleColor(0xFFFFFF, -3.0f), 0);
    EXPECT_EQ(ScaleColor(0xFFFFFF, std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(ScaleColor(0xFFFFFF, std::numeric_limits<float>::infinity()), 0xFFFFFF);
}

}  // namespace
}  // namespace orv::settings
