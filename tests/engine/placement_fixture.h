// A small engine for placement tests: the engine rig with a second context over its tables that
// draws from a seeded random source, the trigonometric and lattice tables built, a hue-wheel palette for
// every type, and a run whose per-instance stores are sized by SetupGalaxyInstances.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/context.h"
#include "engine/display.h"
#include "engine/galaxy_instances.h"
#include "engine/run_state.h"
#include "engine/type_preparation.h"
#include "engine_fixture.h"
#include "settings/numeric.h"
#include "settings/value_helpers.h"

namespace orv::engine::testing {

using settings::GalaxyType;

class PlacementTest : public ::testing::Test {
protected:
    PlacementTest() {
        BuildTrigTables(ctx_->Trig);
        Prepare();  // also builds the lattice tables
        // A plain hue wheel in every type's row, so that a palette look-up shows in a colour.
        for (int t = 0; t < kPaletteRows - 1; ++t)
            for (int h = 0; h < 360; ++h)
                ctx_->Colours.PaletteTable[t][h] =
                    static_cast<Colour>(settings::HueToRgb(static_cast<Integer>(h), 55, 100, 100, 100));
    }

    // Computes the run-time fields of every type from its stored fields, as a run starts.
    void Prepare() { PrepareGalaxyTypes(*ctx_); }

    GalaxyType& Type(int index) { return rig_.Type(index); }

    // Type `index` reset to `style` with `radius` (a setting of 100 is one unit) and plain shape
    // settings: one level, one band and one segment, each filled whole, linear radius and height,
    // and the spherical profile half as high as wide. Tests change what they look at, then
    // Prepare().
    GalaxyType& PlainType(int index, Integer style, Long radius) {
        GalaxyType& t = Type(index);
        t = GalaxyType{};
        t.GalStyle = style;
        t.Radius = radius;
        t.StdLevels = 1;
        t.RadSegs = 1;
        t.RadFill = 100;
        t.RadBands = 1;
        t.RadBFill = 100;
        t.RadiusExp = 1;
        t.HeightExp = 1;
        t.GHW_Ratio = 0.5f;
        t.Profile = 2;
        return t;
    }
    EngineContext& Ctx() { return *ctx_; }

    // The rig's context, over the same tables, plays back the given draws instead of the seeded
    // sequence; it starts with copies of the seeded context's engine tables and universe values.
    void Script(std::vector<float> draws) {
        rig_.random.SetScript(std::move(draws));
        drawsBefore_ = rig_.random.Draws();
        EngineContext& scripted = *rig_.ctx;
        scripted.Trig = ctx_->Trig;
        scripted.Lattice = ctx_->Lattice;
        scripted.Colours = ctx_->Colours;
        scripted.Universe = ctx_->Universe;
        scripted.Shape = ctx_->Shape;
    }
    EngineContext& ScriptedCtx() { return *rig_.ctx; }
    int ScriptedDraws() const { return rig_.random.Draws() - drawsBefore_; }

    // Sizes the run for `instances` instances of `type` and `stars` stars.
    void SetUpRun(Integer type, Integer instances, Integer stars) {
        RunSizes sizes;
        sizes.Stars = stars;
        sizes.Galaxy = instances;
        run_.Allocate(sizes);
        SetupGalaxyInstances(*ctx_, run_, instances, type, -1, {});
    }

    EngineRig rig_;
    settings::SettingsTables* tables_ = rig_.tables.get();
    Random rng_{20240613};
    std::unique_ptr<EngineContext> ctx_ =
        std::make_unique<EngineContext>(rig_.host, rng_, rig_.registry, *rig_.tables);
    int drawsBefore_ = 0;
    RunState run_;
};

}  // namespace orv::engine::testing
