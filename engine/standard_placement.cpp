#include "engine/standard_placement.h"

#include <cmath>

#include "engine/placement_common.h"
#include "settings/numeric.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

using settings::GalaxyType;

double RootAbs(double v) {
    return std::sqrt(std::fabs(v));
}

double Square(double v) {
    return v * v;
}

// The unsigned height of a profile; 2.856 and 0.12259806 are single-precision constants, the other
// factors exact decimals.
double UnsignedHeight(Integer profile, double r, double R, double R2) {
    switch (profile) {
        case 0:  // Standard: bulge, concave shoulder, elliptical fall to the rim
            if (r <= R / 4) return 2.856f * RootAbs(0.12259806f * R2 - r * r);
            if (r <= R / 2) return 1.4 * R - 2.856f * RootAbs(0.12259806f * R2 - Square(R / 2 - r));
            return 0.8 * RootAbs(R2 / 4 - Square(r - R / 2));
        case 1:  // Top-Like: cap over the inner tenth, flank, quarter-circle rim
            if (r < R / 10) {
                const double root = RootAbs(0.01 * R2 - r * r);
                // Written over R to keep the tuned rounding; the same height without the division
                // for a radius of 0, which only a negative r can reach this branch with.
                return R != 0 ? (10 / R * 0.25 * root + 0.75) * R : 2.5 * root;
            }
            if (r < 0.75 * R) {
                const double root = RootAbs(0.4225 * R2 - Square(0.75 * R - r));
                return R != 0 ? 0.25 * R + 0.5 * R * (1 - root / (0.65 * R)) : -root / 1.3;
            }
            return RootAbs(R2 / 16 - Square(r - 0.75 * R));
        case 2:  // Spherical
            return RootAbs(R2 - r * r);
        case 3:  // Conical
            return R - r;
        case 4:  // Hyperbolic
            return R - RootAbs(R2 - Square(R - r));
        case 5:  // Outer-Hyperbolic
            return R - RootAbs(R2 - r * r);
        case 6:  // Inner-Hyperbolic
            return RootAbs(R2 - Square(R - r));
        default:
            return 0;
    }
}

// The per-frame orbit of a star at radius r on `level` (0 or more): inner stars turn faster (as
// 1/sqrt r), higher levels slower, never more than a quarter turn per frame. Worked in double, the
// step is finite for every positive distance. A radius that cancels the core offset (only a
// negative level spacing or radius reaches one) would divide by zero: such a star sits on the axis,
// where the step is at its cap, or 0 when the type does not rotate.
Single OrbitStepAt(Single r, Single rotationFactor, Integer level) {
    const double distance = std::fabs(static_cast<double>(r) + kCoreOffset);
    double s = 0;
    if (distance > 0) {
        s = std::sqrt(1.0 / distance) * settings::kTwoPi * rotationFactor / (level + 1.0);
    } else if (rotationFactor != 0) {
        s = rotationFactor > 0 ? settings::kHalfPi : -settings::kHalfPi;
    }
    if (s > settings::kHalfPi) s = settings::kHalfPi;
    return static_cast<Single>(s);
}

// What the galaxy and the universe placement share: level, radius (after the level shift), height
// and the angle (the universe's without an arm angle).
struct DiscPoint {
    Integer level = 0;
    Single r = 0;
    Single y = 0;
    Single theta = 0;
};

DiscPoint PlaceOnDisc(RandomSource& rng, const GalaxyType& t, Single armAngle) {
    DiscPoint p;
    p.level = static_cast<Integer>(settings::RandomIndex(rng.Next(), t.StdLevels));

    Single rb = t.RadiusFactor;
    Single rb2 = t.RadiusFactorSq;
    if (t.StdLevB_HS != 0) {
        rb = static_cast<Single>(static_cast<double>(p.level) * t.LevelRingStep + t.RadiusFactor);
        rb2 = rb * rb;
    }

    const Single inBand = rng.Next();
    const Single band = rng.Next();
    // One of RadBands equal bands, filled from its inner edge over RadBFill per cent of its width.
    // A band count of 0 (no valid record of these styles holds one) leaves b at 0: the core.
    Single b = 0;
    if (t.RadBands != 0) {
        const double bands = t.RadBands;
        b = static_cast<Single>(settings::Floor32(band * bands) / bands +
                                static_cast<double>(inBand) * t.RadBFillFactor / bands);
    }
    Single r = static_cast<Single>(Power(b, t.RadiusExp) * rb + kCoreOffset);

    const Single h = ProfileHeight(rng, t.Profile, r, rb, rb2);
    Single y = static_cast<Single>(Power(rng.Next(), t.HeightExp) * h * t.GHW_Ratio);

    // Without "scale height to radius" every level is the same annulus moved out by one ring step.
    if (t.StdLevB_HS == 0) r = static_cast<Single>(r + static_cast<double>(p.level) * t.LevelRingStep);
    if (t.StdLevels > 1)
        y = static_cast<Single>((static_cast<double>(t.StdLevHSca) * y - y) * p.level / (t.StdLevels - 1) +
                                y);

    const Single segment = rng.Next();
    const Single inSegment = rng.Next();
    p.theta = static_cast<Single>(
        settings::Floor32(static_cast<double>(t.RadSegs) * segment) * static_cast<double>(t.SegmentAngle) +
        static_cast<double>(inSegment) * t.SegmentAngle * t.RadFillFactor + armAngle);
    p.r = r;
    p.y = y;
    return p;
}

}  // namespace

Single ProfileHeight(RandomSource& rng, Integer profile, Single r, Single radius, Single radiusSq) {
    const double h = UnsignedHeight(profile, r, radius, radiusSq);
    return static_cast<Single>(SignAroundHalf(rng.Next()) * h);
}

void PlaceStandardStar(EngineContext& ctx, Single& x, Single& y, Single& z, Single& orbitCos,
                       Single& orbitSin, Single& orbitStep, Integer& level, Integer typeIndex,
                       Single rotationFactor, Single armAngle) {
    const GalaxyType* t = UserType(ctx, typeIndex);
    if (t == nullptr) return;
    const DiscPoint p = PlaceOnDisc(ctx.Rng, *t, armAngle);
    const Single s = OrbitStepAt(p.r, rotationFactor, p.level);
    level = p.level;
    orbitStep = s;
    orbitCos = static_cast<Single>(std::cos(static_cast<double>(s)));
    orbitSin = static_cast<Single>(std::sin(static_cast<double>(s)));
    OnCircle(p.r, p.theta, x, z);
    y = p.y;
}

void PlaceStandardUniverseStar(EngineContext& ctx, Single& x, Single& y, Single& z, Integer typeIndex) {
    const GalaxyType* t = UserType(ctx, typeIndex);
    if (t == nullptr) return;
    const DiscPoint p = PlaceOnDisc(ctx.Rng, *t, 0);
    OnCircle(p.r, p.theta, x, z);
    y = p.y;
}

}  // namespace orv::engine
