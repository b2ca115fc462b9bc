#include "engine/type_preparation.h"

#include <algorithm>
#include <cmath>

#include "settings/element_tables.h"
#include "settings/numeric.h"
#include "settings/value_helpers.h"
#include "settings/whole_settings.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

using settings::GalaxyType;
using settings::kTwoPi;

constexpr double kDegreesToRadians = static_cast<double>(kTwoPi) / 360.0;

// MotionClass by GalStyle: 0 Rotate (standard, the attractor styles, molecule), 1 Stream (nebula,
// quasar), 2 Reflect (graviton), 3 Wave (starwave).
constexpr Integer kMotionClassByStyle[settings::kGalaxyStyleCount] = {0, 0, 0, 0, 1, 1, 2, 3, 0, 0};

// The molecule's symmetry radii as shares of the atom's symmetry radius.
constexpr double kSymmetryShares[4] = {0.5, 0.594603, 0.707106, 0.866025};

struct Randomisation {
    bool on = false;
    int magnitude = 1;
    int exponent = 1;
};

Randomisation ReadRandomisation(settings::Registry& reg) {
    Randomisation r;
    r.on = settings::ReadAdvancedSwitch(reg, settings::advanced::kRandomize);
    if (r.on) {
        r.magnitude = settings::ReadAdvancedIntInRange(reg, settings::advanced::kRandomMag);
        r.exponent = settings::ReadAdvancedIntInRange(reg, settings::advanced::kRandomExp);
    }
    return r;
}

// A factor between 1/magnitude and magnitude from two draws: `size` sets how far from 1 (a larger
// exponent keeps most factors near 1), `direction` below 0.5 enlarges, otherwise it shrinks.
Single RandomFactor(const Randomisation& r, float size, float direction) {
    const double f = 1 + (r.magnitude - 1) * std::pow(static_cast<double>(size), r.exponent);
    return static_cast<Single>(direction < 0.5f ? f : 1 / f);
}

Single Cos(double x) {
    return static_cast<Single>(std::cos(x));
}
Single Sin(double x) {
    return static_cast<Single>(std::sin(x));
}

void PrepareScales(GalaxyType& g, const Randomisation& r, RandomSource& rng) {
    g.RadiusFactor = static_cast<Single>(g.Radius * 0.01);
    g.DistanceFactor = static_cast<Single>(g.Distance * 0.01);
    g.RotationFactor = static_cast<Single>(g.Rotation * 1e-6);
    Single speedFactor = 1;
    if (r.on) {
        const float r1 = rng.Next(), r2 = rng.Next(), r3 = rng.Next(), r4 = rng.Next();
        const Single radiusFactor = RandomFactor(r, r1, r2);
        speedFactor = RandomFactor(r, r3, r4);
        g.RadiusFactor *= radiusFactor;
        g.DistanceFactor *= radiusFactor;
        g.RotationFactor *= speedFactor;
    }

    g.RadiusFactorSq = g.RadiusFactor * g.RadiusFactor;
    g.WaveRingRadius = static_cast<Single>(g.RadiusFactor * 0.01);
    g.OrbitStep = g.RotationFactor * 8;
    // A radius factor of exactly -1e-9 would divide by zero: the step then keeps its old value.
    const double nearRadius = std::abs(static_cast<double>(g.RadiusFactor) + 1e-9);
    if (nearRadius > 0)
        g.SpinStep = static_cast<Single>(std::sqrt(1 / nearRadius) * kTwoPi * g.RotationFactor);
    g.RadFillFactor = static_cast<Single>(g.RadFill * 0.01);
    g.RadBFillFactor = static_cast<Single>(g.RadBFill * 0.01);
    if (g.RadSegs != 0) g.SegmentAngle = kTwoPi / static_cast<Single>(g.RadSegs);
    g.BandAngleCos = Cos(g.RadBands * kDegreesToRadians);
    g.BandAngleSin = Sin(g.RadBands * kDegreesToRadians);
    g.RotationCos = Cos(g.RotationFactor);
    g.RotationSin = Sin(g.RotationFactor);
    g.OrbitStepCos = Cos(g.OrbitStep);
    g.OrbitStepSin = Sin(g.OrbitStep);
    g.NebulaSolarWind = static_cast<Single>(g.HeightExp * 0.001);
    g.BiasSpanFactor = static_cast<Single>(g.CP_B_Exp * 0.01);
    g.BiasSpeedFactor = static_cast<Single>(g.CP_B_Spd * 0.0001);
    g.QGFactor = static_cast<Single>(g.QG_Force * (g.GalStyle == settings::kStyleQuasar ? 0.01 : 0.0001));
    g.ColorMultFactor = static_cast<Single>(g.ColorMult * 0.1);
    g.ColorMultFine = static_cast<Single>(g.ColorMult * 0.001);
    g.NewExtFactor = static_cast<Single>(g.NewExtMult * 0.001);
    g.NovaProbability = static_cast<Single>(g.NovaFreq * 0.0001);
    g.NovaExtFactor = static_cast<Single>(g.NovaExtMult * 0.0001);
    g.PulsarProbability = static_cast<Single>(g.PulsarFreq * 0.0001);
    g.PulsarDepthFactor = static_cast<Single>(g.PulsarDepth * 0.001);
    g.CometProbability = static_cast<Single>(g.CometFreq * 0.0001);
    g.CometOrbitSpeed = static_cast<Single>(g.CometOrbit * 1e-5);
    g.CometEmitSpeed = static_cast<Single>(g.CometSpeed * 1e-5);
    g.CometWindSpeed = static_cast<Single>(g.CometSWind * 1e-5);
    if (r.on) g.CometOrbitSpeed *= speedFactor;
}

void PrepareWaveAndHueRange(GalaxyType& g) {
    g.WavePersist = settings::Nearest16(g.RadBFill);
    g.HueCycleStart = g.HWC_Start;
    g.HueCycleEnd = g.HWC_End;
    g.HueCycleAcc = 0;
    // Stored radius, never randomised. Like every derived value, formed in double and rounded once
    // when stored: a single product first would round twice.
    g.HeightScale = static_cast<Single>(static_cast<double>(g.GHW_Ratio) * g.Radius * 0.01);
    g.WaveAngleStep = static_cast<Single>(g.RadiusExp * kDegreesToRadians);
}

// The levels and their tilts. Only Standard types have more than one level (RewriteStoredFields).
void PrepareLevels(GalaxyType& g) {
    g.LevelRingStep = static_cast<Single>(g.StdLevDRad * 0.01);
    g.OuterRadiusFactor =
        static_cast<Single>(g.RadiusFactor + static_cast<double>(g.StdLevels - 1) * g.LevelRingStep);

    const int levels = std::clamp<int>(g.StdLevels, 0, settings::kMaxLevels);
    const double tiltInit = -g.AngleTilt * kDegreesToRadians;
    for (int l = 0; l < levels; ++l) {
        g.LevelTiltInit[l] = static_cast<Single>(tiltInit);
        double d = g.AngleTInc * kDegreesToRadians;
        if (g.StdLevB_A1 != 0) {
            // Dampened towards the outer levels; a step above pi is a backward step whose size is
            // dampened instead.
            const double share = static_cast<double>(levels - l) / levels;
            d = d > kSinglePi ? kTwoPi - (kTwoPi - d) * share : d * share;
        }
        g.LevelTiltStep[l] = static_cast<Single>((l % 2 == 1 && g.StdLevB_A0 != 0) ? -d : d);
    }
}

// Attractor points and atoms in world units: a setting of 100 is one unit, scaled by the radius.
void PrepareIfsAndMolecule(GalaxyType& g) {
    const double s = g.RadiusFactor * 0.1;

    settings::IfsBlock& ifs = g.Ifs;
    const int points = std::clamp<int>(ifs.IFS_Points, 0, settings::kIfsPointCount);
    Long pointSum = 0;  // five weights of up to 9999 pass 16 bits
    for (int p = 0; p < points; ++p) {
        pointSum += ifs.PointRelPct[p];
        ifs.PointCumPct[p] = pointSum;
        ifs.PointX[p] = static_cast<Single>((ifs.PointLocX[p] * 0.01 - ifs.IFS_CenterX * 0.01) * s);
        ifs.PointY[p] = static_cast<Single>((ifs.PointLocY[p] * 0.01 - ifs.IFS_CenterY * 0.01) * s);
        ifs.PointZ[p] = static_cast<Single>((ifs.PointLocZ[p] * 0.01 - ifs.IFS_CenterZ * 0.01) * s);
        ifs.PointScaleF[p] = static_cast<Single>(ifs.PointScale[p] * 0.01);
        ifs.PointCos[p] = Cos(ifs.PointAngle[p] * kDegreesToRadians);
        ifs.PointSin[p] = Sin(ifs.PointAngle[p] * kDegreesToRadians);
    }

    settings::MoleculeBlock& m = g.Molecule;
    const int atoms = std::clamp<int>(m.Atoms, 0, settings::kAtomCount);
    Long atomSum = 0;
    for (int a = 0; a < atoms; ++a) {
        atomSum += m.AtomPoints[a];
        m.AtomCumPoints[a] = atomSum;
        m.AtomPosX[a] = static_cast<Single>((m.AtomX[a] * 0.01 - m.Atom_CenterX * 0.01) * s);
        m.AtomPosY[a] = static_cast<Single>((m.AtomY[a] * 0.01 - m.Atom_CenterY * 0.01) * s);
        m.AtomPosZ[a] = static_cast<Single>((m.AtomZ[a] * 0.01 - m.Atom_CenterZ * 0.01) * s);
        m.AtomRadiusF[a] = static_cast<Single>(m.AtomRadius[a] * 0.01 * s);
        const double symmetry = m.AtomSymRadius[a] * 0.01 * s;
        m.AtomSymRadiusF[a] = static_cast<Single>(symmetry);
        for (int k = 0; k < 4; ++k) m.AtomSymMult[k][a] = static_cast<Single>(symmetry * kSymmetryShares[k]);
    }
}

void PrepareType(GalaxyType& g, const Randomisation& r, RandomSource& rng) {
    RewriteStoredFieldsForRun(g);
    PrepareScales(g, r, rng);
    PrepareWaveAndHueRange(g);
    PrepareLevels(g);
    if (g.GalStyle >= 0 && g.GalStyle < settings::kGalaxyStyleCount)
        g.MotionClass = kMotionClassByStyle[g.GalStyle];
    PrepareIfsAndMolecule(g);
}

// Each member's weight is its level count; a member index outside the user types counts 0.
void PrepareCompositeWeights(settings::SettingsTables& tables) {
    for (settings::CompositeGalaxy& c : tables.Composites) {
        const int members = std::clamp<int>(c.CompGalCount, 0, settings::kCompositeMemberSlots);
        Long sum = 0;
        for (int k = 0; k < members; ++k) {
            const Integer member = c.CompGalType[k];
            if (member >= 0 && member < settings::kUserGalaxyTypes)
                sum += tables.GalaxyTypes[member].StdLevels;
            c.CumWeight[k] = sum;
        }
    }
}

void BuildLatticeTables(LatticeTables& lattice) {
    const int corners = static_cast<int>(lattice.HexCornerCos.size()) - 1;  // 6
    for (int i = 0; i <= corners; ++i) {
        // In double from the single 2 pi: rounding i * 2 pi to single first would move the corners
        // at i = 3, 5 and 6 (sin of corner 3 is the sine of the single pi, not a tenth of it).
        const double angle = i * static_cast<double>(kTwoPi) / corners;
        lattice.HexCornerCos[i] = Cos(angle);
        lattice.HexCornerSin[i] = Sin(angle);
    }
    for (int i = 0; i < static_cast<int>(lattice.TriangleNumbers.size()); ++i) {
        lattice.TriangleNumbers[i] = i * (i + 1) / 2;
        lattice.HexagonalNumbers[i] = 1 + 3 * i * (i - 1);  // 1 + 6 * (1 + 2 + ... + (i - 1))
    }
}

}  // namespace

void RewriteStoredFieldsForRun(GalaxyType& g) {
    if (g.GalStyle != settings::kStyleStandard) g.StdLevels = 1;
    settings::MoleculeBlock& m = g.Molecule;
    const int atoms = std::clamp<int>(m.Atoms, 0, settings::kAtomCount);
    for (int a = 0; a < atoms; ++a) {
        // A structure type without a point count leaves the count the atom had.
        if (const auto count = settings::GetAtomTypePointCount(m.AtomType[a])) m.AtomPoints[a] = *count;
    }
}

void PrepareGalaxyTypes(EngineContext& ctx) {
    const Randomisation r = ReadRandomisation(ctx.Settings);
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) PrepareType(ctx.Tables.GalaxyTypes[t], r, ctx.Rng);
    PrepareCompositeWeights(ctx.Tables);
    BuildLatticeTables(ctx.Lattice);
}

}  // namespace orv::engine
