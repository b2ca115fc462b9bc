#include "engine/star_creation.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/generators.h"
#include "engine/molecule_placement.h"
#include "engine/nebula_ribbons.h"
#include "engine/placement_common.h"
#include "engine/standard_placement.h"
#include "settings/numeric.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

using settings::GalaxyType;

// The palette entry of a row at a hue reduced modulo 360; a negative remainder counts back from
// 360 so that no hue reads outside the row's 0..359 columns.
Colour PaletteAt(const ColourTables& colours, Integer row, Long hue) {
    if (row < 0 || row >= kPaletteRows) return 0;
    Long column = hue % 360;
    if (column < 0) column += 360;
    return colours.PaletteTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

bool HasStar(const RunState& run, Long star) {
    const auto i = static_cast<std::size_t>(star);
    if (star < 0) return false;
    for (std::size_t n :
         {run.StarX.size(), run.StarY.size(), run.StarZ.size(), run.StarVX.size(), run.StarVY.size(),
          run.StarVZ.size(), run.StarOrbitCos.size(), run.StarOrbitSin.size(), run.StarAge.size(),
          run.StarRetire.size(), run.StarFlashLeft.size(), run.StarNovaLeft.size(), run.StarPulsarLeft.size(),
          run.StarColour.size(), run.StarHue.size(), run.StarLevel.size()})
        if (i >= n) return false;
    return true;
}

// One element of each star array: the state CreateStar gives.
struct StarRef {
    Single &x, &y, &z, &vx, &vy, &vz, &orbitCos, &orbitSin;
    Colour& colour;
    Single& hue;
    Integer& level;
};

// Starwave: every star starts at the core and moves out along one of RadSegs spokes, spread over
// RadFill per cent of the spoke's sector and turned with the orbit phase so that successive waves
// leave in turning directions; vy holds its wave phase, one of RadBands equally spaced phases.
void LaunchWave(RandomSource& rng, const GalaxyType& t, StarRef& s) {
    const Single spoke = rng.Next();
    const Single spread = rng.Next();
    const Single theta =
        static_cast<Single>(t.OrbitPhase + static_cast<double>(t.SegmentAngle) *
                                               (settings::Floor32(static_cast<double>(t.RadSegs) * spoke) +
                                                static_cast<double>(spread) * t.RadFillFactor));
    s.x = s.y = s.z = 0;
    OnCircle(t.WaveRingRadius, theta, s.vx, s.vz);
    const Single phase = rng.Next();
    // A phase count of 0 (no valid Starwave record holds one) would divide by zero: the phase then
    // keeps its value.
    if (t.RadBands != 0)
        s.vy = static_cast<Single>(settings::Floor32(static_cast<double>(phase) * t.RadBands) *
                                   static_cast<double>(settings::kTwoPi) / t.RadBands);
}

// d of the distance hue modes: 1 at the core, 0 on the outermost level's rim. A type whose level
// spacing cancels its radius has no rim (OuterRadiusFactor 0, and the division would give an
// infinite or undefined hue): its stars all take the core's colour.
double RimCloseness(const GalaxyType& t, const StarRef& s) {
    const double distance = std::sqrt(static_cast<double>(s.x) * s.x + static_cast<double>(s.y) * s.y +
                                      static_cast<double>(s.z) * s.z);
    if (t.OuterRadiusFactor == 0) return 1;
    const double ratio = distance / t.OuterRadiusFactor;
    return std::isfinite(ratio) ? std::fabs(1 - ratio) : 1;
}

// The unreduced hue of a hue mode, or nothing for mode 4 and modes outside 0..6 (which write no
// hue) and for a value that has no nearest whole degree (then the hue keeps its value).
std::optional<double> HueValue(RandomSource& rng, const GalaxyType& t, const StarRef& s, Single orbitStep,
                               Single ribbonPlace) {
    const double h = t.HueWheelOffset;
    const double scale = t.ColorMultFactor;
    switch (t.ColorComp) {
        case 0:
            return static_cast<double>(orbitStep) * scale * 10 + h;
        case 1: {
            const double turn = static_cast<double>(orbitStep) * scale * 1000;
            if (!(turn >= 0)) return std::nullopt;
            return std::sqrt(turn) + h;
        }
        case 2:
            return RimCloseness(t, s) * scale + h;
        case 3: {
            const double d = RimCloseness(t, s);
            return d * d * scale + h;
        }
        case 5:
            return static_cast<double>(ribbonPlace) * t.ColorMultFine * 360 + h;
        case 6: {
            // The colour held on entry is the element hue for a molecule star; for any other style it
            // is the star's previous colour number.
            const double draw = static_cast<double>(rng.Next()) * t.ColorMultFine * 10;
            return draw + (h + static_cast<double>(static_cast<std::int32_t>(s.colour)));
        }
        default:
            return std::nullopt;
    }
}

void ColourStar(EngineContext& ctx, const GalaxyType& t, Integer typeIndex, StarRef& s, Single orbitStep,
                Single ribbonPlace) {
    if (t.ColorComp == 4) {  // black: invisible, the hue stays
        s.colour = 0;
        return;
    }
    if (t.ColorComp < 0 || t.ColorComp > 6) return;
    const std::optional<double> value = HueValue(ctx.Rng, t, s, orbitStep, ribbonPlace);
    Long hue = settings::Nearest32(s.hue);
    if (value) {
        if (const auto whole = settings::TryNearest<Long>(*value)) {
            hue = *whole % 360;
            s.hue = static_cast<Single>(hue);
        }
    }
    s.colour = PaletteAt(ctx.Colours, typeIndex, hue);
}

}  // namespace

void CreateStar(EngineContext& ctx, RunState& run, Long star, Integer typeIndex, Integer galaxy) {
    if (!HasStar(run, star)) return;
    const auto i = static_cast<std::size_t>(star);
    run.StarAge[i] = 0;
    run.StarRetire[i] = run.StarFlashLeft[i] = run.StarNovaLeft[i] = run.StarPulsarLeft[i] = 0;
    run.StarLevel[i] = 0;
    const GalaxyType* t = UserType(ctx, typeIndex);
    if (t == nullptr) return;

    StarRef s{run.StarX[i],      run.StarY[i],   run.StarZ[i],        run.StarVX[i],
              run.StarVY[i],     run.StarVZ[i],  run.StarOrbitCos[i], run.StarOrbitSin[i],
              run.StarColour[i], run.StarHue[i], run.StarLevel[i]};
    Single orbitStep = 0;    // radians per frame, as the placement reports it
    Single ribbonPlace = 0;  // place along a Nebula ribbon, for hue mode 5
    switch (t->GalStyle) {
        case settings::kStyleStandard:
            PlaceStandardStar(ctx, s.x, s.y, s.z, s.orbitCos, s.orbitSin, orbitStep, s.level, typeIndex,
                              t->RotationFactor, t->SpinPhase);
            break;
        case settings::kStyleAttractor:
        case settings::kStyleWireframe:
        case settings::kStyleFractal:
        case settings::kStyleIfs:
            NextGeneratorPoint(ctx, run, s.x, s.y, s.z, s.orbitCos, s.orbitSin, orbitStep, typeIndex, galaxy);
            break;
        case settings::kStyleNebula: {
            Single wrapped = 0;  // kept by comets only
            PlaceOnNebulaRibbon(ctx, run, s.x, s.y, s.z, s.vx, s.vy, s.vz, ribbonPlace, wrapped, typeIndex,
                                galaxy);
            break;
        }
        case settings::kStyleQuasar:  // emitted from the core at a speed proportional to the distance
            PlaceStandardStar(ctx, s.x, s.y, s.z, s.orbitCos, s.orbitSin, orbitStep, s.level, typeIndex,
                              t->RotationFactor, t->OrbitPhase);
            s.vx = s.x * t->QGFactor;
            s.vy = s.y * t->QGFactor;
            s.vz = s.z * t->QGFactor;
            break;
        case settings::kStyleGraviton:  // born at rest
            PlaceStandardStar(ctx, s.x, s.y, s.z, s.orbitCos, s.orbitSin, orbitStep, s.level, typeIndex,
                              t->RotationFactor, t->OrbitPhase);
            s.vx = s.vy = s.vz = 0;
            break;
        case settings::kStyleStarwave:
            LaunchWave(ctx.Rng, *t, s);
            break;
        case settings::kStyleMolecule:
            PlaceMoleculeStar(ctx, s.x, s.y, s.z, s.orbitCos, s.orbitSin, s.colour, orbitStep, typeIndex,
                              true);
            break;
        default:
            break;
    }
    ColourStar(ctx, *t, typeIndex, s, orbitStep, ribbonPlace);
}

Colour PaletteColour(const EngineContext& ctx, Integer typeIndex, Integer hue) {
    return PaletteAt(ctx.Colours, typeIndex, hue);
}

}  // namespace orv::engine
