// Small pieces every star-placement routine shares: the checked look-up of a galaxy type by index,
// the power and sign rules of the placement formulas, and the radius offset that keeps a star off
// the exact core.
#pragma once

#include <cmath>

#include "engine/context.h"
#include "engine/types.h"

namespace orv::engine {

// Added to every drawn radius so that no star sits exactly on the axis.
inline constexpr Single kCoreOffset = 1e-9f;

// The user galaxy type at typeIndex (0..49), or nullptr for any other index: stars and shapes are
// only ever made of plain types, and the rows 50..65 carry no prepared run-time values.
inline settings::GalaxyType* UserType(EngineContext& ctx, Integer typeIndex) {
    if (typeIndex < 0 || typeIndex >= settings::kUserGalaxyTypes) return nullptr;
    return &ctx.Tables.GalaxyTypes[static_cast<std::size_t>(typeIndex)];
}

// base^exponent with 0^0 = 1 (as std::pow has it), taken in double as the formulas are tuned to.
inline double Power(Single base, Single exponent) {
    return std::pow(static_cast<double>(base), static_cast<double>(exponent));
}

// The placement formulas are worked in double and rounded once, when a value is stored: chains of
// single operations would land a step or more off in the last place.

// (r cos angle, r sin angle): a point at distance r in a plane.
inline void OnCircle(Single r, Single angle, Single& u, Single& v) {
    u = static_cast<Single>(r * std::cos(static_cast<double>(angle)));
    v = static_cast<Single>(r * std::sin(static_cast<double>(angle)));
}

// Turns (a, b) by the angle whose cosine and sine are c and s: a' = a c - b s, b' = b c + a s.
inline void Turn(Single& a, Single& b, Single c, Single s) {
    const double a0 = a, b0 = b;
    a = static_cast<Single>(a0 * c - b0 * s);
    b = static_cast<Single>(b0 * c + a0 * s);
}

// p moved the fraction f of the way toward q.
inline Single Toward(Single p, Single q, Single f) {
    return static_cast<Single>(p + (static_cast<double>(q) - p) * f);
}

// The sign of a draw minus one half: -1, +1, or 0 when the draw is exactly 0.5.
inline Single SignAroundHalf(Single draw) {
    const Single d = draw - 0.5f;
    return d > 0 ? 1.0f : (d < 0 ? -1.0f : 0.0f);
}

}  // namespace orv::engine
