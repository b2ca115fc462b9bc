// The numeric conventions every part of the system shares: nearest (halves to even), floor, a mod
// that keeps the sign of the dividend, integer division, and conversions from floating values to
// the 16-bit and 32-bit widths that never invoke undefined behaviour.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orv::settings {

// 2*pi and pi/2 as the single-precision constants the animation is tuned to.
inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kHalfPi = 1.5707964f;

// Nearest whole value with halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline double NearestValue(double x) {
    return std::nearbyint(x);  // the default rounding mode rounds halves to even
}

// Nearest integer of the given width, or nothing when x is NaN or does not fit the width.
template <typename Int>
std::optional<Int> TryNearest(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    const double r = NearestValue(x);
    if (r < static_cast<double>(std::numeric_limits<Int>::min()) ||
        r > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(r);
}

// A whole value (not NaN) as an integer of the given width, saturated at the width's bounds.
template <typename Int>
Int SaturateWhole(double whole) {
    if (whole <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (whole >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(whole);
}

// Nearest integer of the given width, saturated at the width's bounds; NaN gives `nanValue`.
template <typename Int>
Int NearestSat(double x, Int nanValue = 0) {
    if (std::isnan(x)) return nanValue;
    return SaturateWhole<Int>(NearestValue(x));
}

inline std::int16_t Nearest16(double x) {
    return NearestSat<std::int16_t>(x);
}

// Hot loops round tens of thousands of values a frame. Strictly inside the 32-bit range (NaN is
// not) one conversion instruction gives the same result as nearbyint: both round in the current
// mode, halves to even by default. Everything else takes the checked path.
inline std::int32_t Nearest32(double x) {
#if defined(__SSE2__)
    if (x > -2147483648.0 && x < 2147483647.0) return _mm_cvtsd_si32(_mm_set_sd(x));
#endif
    return NearestSat<std::int32_t>(x);
}

// Largest integer not above x, saturated to 32 bits (NaN gives 0).
inline std::int32_t Floor32(double x) {
    if (std::isnan(x)) return 0;
    return SaturateWhole<std::int32_t>(std::floor(x));
}

// Integer division truncating toward zero; a zero divisor gives nothing.
template <typename Int>
std::optional<Int> IntDiv(Int a, Int b) {
    if (b == 0) return std::nullopt;
    if (b == -1 && a == std::numeric_limits<Int>::min()) return std::nullopt;
    return static_cast<Int>(a / b);
}

// a mod b with the sign of a (C++'s % already behaves so); a zero divisor gives nothing.
template <typename Int>
std::optional<Int> ModKeepSign(Int a, Int b) {
    if (b == 0) return std::nullopt;
    if (b == -1) return Int{0};
    return static_cast<Int>(a % b);
}

// An index drawn as floor(r * n) with r in [0, 1): kept inside 0..n-1 even when rounding of the
// product would reach n.
inline std::int32_t RandomIndex(double r, std::int32_t n) {
    if (n <= 0) return 0;
    const std::int32_t i = Floor32(r * n);
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

}  // namespace orv::settings
