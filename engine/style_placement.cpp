#include "engine/style_placement.h"

#include <cmath>

#include "engine/generators.h"
#include "engine/molecule_placement.h"
#include "engine/nebula_ribbons.h"
#include "engine/placement_common.h"
#include "engine/standard_placement.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

// The type's shape at its own scale, from the generator of its style.
void DrawShapePoint(EngineContext& ctx, RunState& run, Single& x, Single& y, Single& z, Integer typeIndex,
                    Integer style) {
    switch (style) {
        case settings::kStyleStandard:
        case settings::kStyleQuasar:
        case settings::kStyleGraviton:
        case settings::kStyleStarwave:
            PlaceStandardUniverseStar(ctx, x, y, z, typeIndex);
            break;
        case settings::kStyleAttractor:
        case settings::kStyleWireframe:
        case settings::kStyleFractal:
        case settings::kStyleIfs:
            NextUniverseGeneratorPoint(ctx, run, x, y, z, typeIndex);
            break;
        case settings::kStyleNebula:
            PlaceOnUniverseRibbon(ctx, x, y, z, typeIndex);
            break;
        case settings::kStyleMolecule: {
            Integer atom = 0;
            PlaceAtomPoint(ctx, x, y, z, atom, typeIndex, true);
            break;
        }
        default:
            break;
    }
}

}  // namespace

void PlaceStarByStyle(EngineContext& ctx, RunState& run, Single& x, Single& y, Single& z, Single& vx,
                      Single& vy, Single& vz, Integer typeIndex, Single scale, Single speed,
                      PlacementMode mode) {
    x = y = z = vx = vy = vz = 0;
    const settings::GalaxyType* t = UserType(ctx, typeIndex);
    if (t == nullptr) return;
    DrawShapePoint(ctx, run, x, y, z, typeIndex, t->GalStyle);

    // From galaxy scale to universe scale. A radius of 0, which only an unvalidated record can
    // hold, would divide by zero: such a universe collapses to its centre, as with no expansion.
    Single f = 0;
    if (t->RadiusFactor != 0) {
        f = ctx.Universe.Expand / t->RadiusFactor;
        if (!std::isfinite(f)) f = 0;
    }
    x *= f;
    y *= f;
    z *= f;

    // The turn with which the type's level-0 stars are drawn before their tilt first advances.
    const double a = -t->LevelTiltInit[0];
    const double c = static_cast<Single>(std::cos(a)), s = static_cast<Single>(std::sin(a));
    const auto pz = static_cast<Single>(z * c + y * s);
    const auto tilted = static_cast<Single>(z * s - y * c);
    const Single px = t->AxisPlane == 0 ? x : tilted;
    const Single py = t->AxisPlane == 0 ? tilted : x;

    if (mode == PlacementMode::Burst) {
        x = y = z = 0;
        vx = px * scale;
        vy = py * scale;
        vz = pz * scale;
        return;
    }
    x = px * scale;
    y = py * scale;
    z = pz * scale;
    if (mode == PlacementMode::Rest) {
        vx = vy = vz = 0;
        return;
    }
    vx = x * speed;  // drifting outward with the expansion
    vy = y * speed;
    vz = z * speed;
}

}  // namespace orv::engine
