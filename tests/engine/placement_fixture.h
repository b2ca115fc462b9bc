// A small engine for placement tests: a context over in-memory settings with a seeded random
// source, the trigonometric and lattice tables filled, a hue-wheel palette for every type, and a run
// whose per-instance stores are sized by SetupGalaxyInstances.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/context.h"
#include "engine/galaxy_instances.h"
#include "engine/run_state.h"
#include "engine/test_doubles.h"
#include "platform/memory_store.h"
#include "settings/element_tables.h"
#include "settings/numeric.h"
#include "settings/registry.h"
#include "settings/value_helpers.h"

namespace orv::engine::testing {

using settings::GalaxyType;

// The run-time fields placement reads, computed from the stored fields as a run's type preparation
// does (without randomisation).
inline void PrepareForPlacement(GalaxyType& g) {
    constexpr double kRadians = static_cast<double>(settings::kTwoPi) / 360.0;
    if (g.GalStyle != 0) g.StdLevels = 1;
    g.RadiusFactor = static_cast<Single>(g.Radius * 0.01);
    g.RadiusFactorSq = g.RadiusFactor * g.RadiusFactor;
    g.WaveRingRadius = static_cast<Single>(g.RadiusFactor * 0.01);
    g.RotationFactor = static_cast<Single>(g.Rotation * 1e-6);
    g.OrbitStep = g.RotationFactor * 8;
    g.RadFillFactor = static_cast<Single>(g.RadFill * 0.01);
    g.RadBFillFactor = static_cast<Single>(g.RadBFill * 0.01);
    g.SegmentAngle = g.RadSegs != 0 ? settings::kTwoPi / g.RadSegs : 0;
    g.BandAngleCos = static_cast<Single>(std::cos(g.RadBands * kRadians));
    g.BandAngleSin = static_cast<Single>(std::sin(g.RadBands * kRadians));
    g.RotationCos = std::cos(g.RotationFactor);
    g.RotationSin = std::sin(g.RotationFactor);
    g.OrbitStepCos = std::cos(g.OrbitStep);
    g.OrbitStepSin = std::sin(g.OrbitStep);
    g.NebulaSolarWind = static_cast<Single>(g.HeightExp * 0.001);
    g.BiasSpanFactor = static_cast<Single>(g.CP_B_Exp * 0.01);
    g.BiasSpeedFactor = static_cast<Single>(g.CP_B_Spd * 0.0001);
    g.QGFactor = static_cast<Single>(g.QG_Force * (g.GalStyle == 5 ? 0.01 : 0.0001));
    g.ColorMultFactor = static_cast<Single>(g.ColorMult * 0.1);
    g.ColorMultFine = static_cast<Single>(g.ColorMult * 0.001);
    g.LevelRingStep = static_cast<Single>(g.StdLevDRad * 0.01);
    g.OuterRadiusFactor = g.RadiusFactor + (g.StdLevels - 1) * g.LevelRingStep;
    for (auto& tilt : g.LevelTiltInit) tilt = static_cast<Single>(-g.AngleTilt * kRadians);

    const double s = g.RadiusFactor * 0.1;
    auto& ifs = g.Ifs;
    Long sum = 0;
    for (int p = 0; p < std::min<int>(ifs.IFS_Points, settings::kIfsPointCount); ++p) {
        ifs.PointX[p] = static_cast<Single>((ifs.PointLocX[p] * 0.01 - ifs.IFS_CenterX * 0.01) * s);
        ifs.PointY[p] = static_cast<Single>((ifs.PointLocY[p] * 0.01 - ifs.IFS_CenterY * 0.01) * s);
        ifs.PointZ[p] = static_cast<Single>((ifs.PointLocZ[p] * 0.01 - ifs.IFS_CenterZ * 0.01) * s);
        ifs.PointScaleF[p] = static_cast<Single>(ifs.PointScale[p] * 0.01);
        ifs.PointCos[p] = static_cast<Single>(std::cos(ifs.PointAngle[p] * kRadians));
        ifs.PointSin[p] = static_cast<Single>(std::sin(ifs.PointAngle[p] * kRadians));
        ifs.PointCumPct[p] = sum += ifs.PointRelPct[p];
    }
    auto& m = g.Molecule;
    sum = 0;
    for (int a = 0; a < std::min<int>(m.Atoms, settings::kAtomCount); ++a) {
        if (auto points = settings::GetAtomTypePointCount(m.AtomType[a])) m.AtomPoints[a] = *points;
        m.AtomCumPoints[a] = sum += m.AtomPoints[a];
        m.AtomPosX[a] = static_cast<Single>((m.AtomX[a] * 0.01 - m.Atom_CenterX * 0.01) * s);
        m.AtomPosY[a] = static_cast<Single>((m.AtomY[a] * 0.01 - m.Atom_CenterY * 0.01) * s);
        m.AtomPosZ[a] = static_cast<Single>((m.AtomZ[a] * 0.01 - m.Atom_CenterZ * 0.01) * s);
        m.AtomRadiusF[a] = static_cast<Single>(m.AtomRadius[a] * 0.01 * s);
        m.AtomSymRadiusF[a] = static_cast<Single>(m.AtomSymRadius[a] * 0.01 * s);
        const double shares[4] = {0.5, 0.594603, 0.707106, 0.866025};
        for (int k = 0; k < 4; ++k)
            m.AtomSymMult[k][a] = static_cast<Single>(m.AtomSymRadius[a] * 0.01 * s * shares[k]);
    }
}

class PlacementTest : public ::testing::Test {
protected:
    PlacementTest()
        : tables_(std::make_unique<settings::SettingsTables>()),
          ctx_(std::make_unique<EngineContext>(host_, rng_, registry_, *tables_)) {
        for (int i = 0; i < kTrigTableSize; ++i) {
            const double a = i * 3.141592653589793 / 1000;
            ctx_->Trig.CosTable[i] = static_cast<Single>(std::cos(a));
            ctx_->Trig.SinTable[i] = static_cast<Single>(std::sin(a));
        }
        auto& lattice = ctx_->Lattice;
        for (int i = 0; i <= 6; ++i) {
            lattice.HexCornerCos[i] = static_cast<Single>(std::cos(i * settings::kTwoPi / 6.0));
            lattice.HexCornerSin[i] = static_cast<Single>(std::sin(i * settings::kTwoPi / 6.0));
        }
        for (int i = 0; i < 100; ++i) {
            lattice.TriangleNumbers[i] = i * (i + 1) / 2;
            lattice.HexagonalNumbers[i] = i <= 1 ? 1 : 1 + 6 * ((i - 1) * i / 2);
        }
        for (int t = 0; t < kPaletteRows - 1; ++t)
            for (int h = 0; h < 360; ++h)
                ctx_->Colours.PaletteTable[t][h] =
                    static_cast<Colour>(settings::HueToRgb(static_cast<Integer>(h), 55, 100, 100, 100));
    }

    GalaxyType& Type(int index) { return tables_->GalaxyTypes[static_cast<std::size_t>(index)]; }
    EngineContext& Ctx() { return *ctx_; }

    // A context over the same tables that plays back the given draws instead of the seeded
    // sequence; it starts with copies of the seeded context's engine tables and universe values.
    void Script(std::vector<float> draws) {
        scripted_.SetScript(std::move(draws));
        drawsBefore_ = scripted_.Draws();
        scriptedCtx_ = std::make_unique<EngineContext>(host_, scripted_, registry_, *tables_);
        scriptedCtx_->Trig = ctx_->Trig;
        scriptedCtx_->Lattice = ctx_->Lattice;
        scriptedCtx_->Colours = ctx_->Colours;
        scriptedCtx_->Universe = ctx_->Universe;
        scriptedCtx_->Shape = ctx_->Shape;
    }
    EngineContext& ScriptedCtx() { return *scriptedCtx_; }
    int ScriptedDraws() const { return scripted_.Draws() - drawsBefore_; }

    // Sizes the run for `instances` instances of `type` and `stars` stars.
    void SetUpRun(Integer type, Integer instances, Integer stars) {
        RunSizes sizes;
        sizes.Stars = stars;
        sizes.Galaxy = instances;
        run_.Allocate(sizes);
        SetupGalaxyInstances(*ctx_, run_, instances, type, -1, {});
    }

    platform::MemoryStore store_;
    settings::Registry registry_{store_};
    FakeFrameHost host_;
    Random rng_{20240613};
    ScriptedRandom scripted_;
    int drawsBefore_ = 0;
    std::unique_ptr<settings::SettingsTables> tables_;
    std::unique_ptr<EngineContext> ctx_;
    std::unique_ptr<EngineContext> scriptedCtx_;
    RunState run_;
};

}  // namespace orv::engine::testing
