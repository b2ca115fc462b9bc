/*
 * Tests the conversions from double to 16- and 32-bit integers. Nearest16 and Nearest32 round
 * halves to even and saturate, and Nearest32 is checked against NearestSat<int32_t> as its
 * reference. TryNearest refuses a result that does not fit instead of saturating, and Floor32
 * rounds down. The remaining tests cover the integer division helpers, which refuse a zero divisor
 * and overflow, and RandomIndex, which maps a fraction to an index.
 */
#include "settings/numeric.h"

#include <gtest/gtest.h>

#include <limits>

namespace orv::settings {
namespace {

// Halves go to the even neighbour, not away from zero: 2.5 gives 2, 3.5 gives 4, -0.5 gives 0.
TEST(Numeric, NearestRoundsHalvesToEven) {
    struct Case {
        double in;
        std::int32_t out;
    };
    for (const auto& c :
         {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{-0.5, 0}, Case{0.49, 0}, Case{1.5, 2}})
        EXPECT_EQ(Nearest32(c.in), c.out) << c.in;
}

// Nearest32 converts in-range values with one instruction; it must agree with the checked
// conversion everywhere: halves, the edges of the range, NaN and the infinities.
TEST(Numeric, Nearest32AgreesWithTheCheckedConversion) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The values probe each edge. 2147483647.5 rounds to 2147483648, one past the int32 maximum,
    // so it must saturate. -2147483648.5 rounds to the even -2147483648, still in range.
    // 4503599627370497.0 is 2^52 + 1, where a double has no fraction bits left.
    for (const double x : {0.0,
                           -0.0,
                           0.5,
                           -0.5,
                           1.5,
                           -1.5,
                           359.49999,
                           359.5,
                           2147483646.5,
                           2147483646.7,
                           2147483647.0,
                           2147483647.5,
                           2147483648.0,
                           -2147483647.5,
                           -2147483648.0,
                           -2147483648.5,
                           -2147483649.0,
                           4503599627370497.0,
                           1e300,
                           -1e300,
                           inf,
                           -inf,
                           nan})
        EXPECT_EQ(Nearest32(x), NearestSat<std::int32_t>(x)) << x;
}

TEST(Numeric, ConversionsSaturateAndRefuse) {
    EXPECT_EQ(Nearest16(1e9), 32767);
    EXPECT_EQ(Nearest16(-1e9), -32768);
    // NaN has no nearest integer; the saturating conversion gives 0.
    EXPECT_EQ(Nearest32(std::numeric_limits<double>::quiet_NaN()), 0);
    // 32767.6 rounds to 32768, one past the int16 maximum, so TryNearest refuses it where
    // Nearest16 would saturate.
    EXPECT_FALSE(TryNearest<std::int16_t>(32767.6).has_value());
    EXPECT_FALSE(TryNearest<std::int32_t>(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_EQ(*TryNearest<std::int16_t>(-32768.4), -32768);
    // Floor rounds toward minus infinity, so -0.5 gives -1 rather than 0, and it saturates like
    // the nearest conversions.
    EXPECT_EQ(Floor32(-0.5), -1);
    EXPECT_EQ(Floor32(1e300), std::numeric_limits<std::int32_t>::max());
}

TEST(Numeric, ModKeepsTheSignOfTheDividend) {
    // The remainder has the sign of the dividend, as C++ % does: -7 mod 3 is -1, not 2.
    EXPECT_EQ(*ModKeepSign<std::int32_t>(-7, 3), -1);
    EXPECT_EQ(*ModKeepSign<std::int32_t>(7, -3), 1);
    EXPECT_FALSE(ModKeepSign<std::int32_t>(7, 0).has_value());
    // -32768 / -1 would be 32768, which int16 cannot hold, so the division is refused.
    EXPECT_FALSE(IntDiv<std::int16_t>(-32768, -1).has_value());
}

// A fraction in [0, 1] times the count picks the index; 1.0 would give 5 and is held to the last
// index, 4, and a count of 0 gives 0.
TEST(Numeric, RandomIndexStaysInRange) {
    EXPECT_EQ(RandomIndex(0.0, 5), 0);
    EXPECT_EQ(RandomIndex(0.99999999999, 5), 4);
    EXPECT_EQ(RandomIndex(1.0, 5), 4);
    EXPECT_EQ(RandomIndex(0.5, 0), 0);
}

}  // namespace
}  // namespace orv::settings
