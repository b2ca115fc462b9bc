#include "engine/star_recycling.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "engine/projection.h"
#include "engine/star_creation.h"
#include "engine/star_motion.h"
#include "engine/star_sprites.h"
#include "engine/tour_stages.h"
#include "settings/numeric.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

constexpr Colour kWhite = 0xFFFFFF;

bool IsUserType(Integer t) {
    return t >= 0 && t < settings::kUserGalaxyTypes;
}

Integer MemberType(Integer t) {
    return IsUserType(t) ? t : Integer{0};
}

// The event counter of a pulsar: its cycles times its frames per cycle, kept within 16 bits.
Integer PulsarLength(const settings::GalaxyType& type) {
    const Long frames = static_cast<Long>(type.PulsarCycles) * static_cast<Long>(type.PulsarFrames);
    return static_cast<Integer>(std::clamp<Long>(frames, 0, std::numeric_limits<Integer>::max()));
}

}  // namespace

Integer PickCompositeMember(EngineContext& ctx, Integer typeIndex) {
    if (typeIndex < 0 || typeIndex >= settings::kGalaxyTypeCount) return 0;
    const settings::GalaxyType& entry = ctx.Tables.GalaxyTypes[static_cast<std::size_t>(typeIndex)];
    if (entry.IsComposite == settings::kFalse || typeIndex < settings::kUserGalaxyTypes) return typeIndex;

    const settings::CompositeGalaxy& c =
        ctx.Tables.Composites[static_cast<std::size_t>(typeIndex - settings::kUserGalaxyTypes)];
    const int n = std::min<int>(c.CompGalCount, settings::kCompositeMemberSlots);
    if (n <= 0) {
        const std::array<Integer, 1> single{typeIndex};
        return ResolveSlotType(ctx.Tables, single, 0);
    }
    const Long total = c.CumWeight[static_cast<std::size_t>(n - 1)];
    const Long r = settings::Floor32(static_cast<double>(ctx.Rng.Next()) * static_cast<double>(total));
    for (int k = 0; k < n; ++k)
        if (r < c.CumWeight[static_cast<std::size_t>(k)])
            return MemberType(c.CompGalType[static_cast<std::size_t>(k)]);
    // Only weights that do not rise (none above 0) leave every member unchosen: the major one stands.
    return MemberType(c.CompGalType[0]);
}

void RecycleStar(EngineContext& ctx, RunState& run, Long star, Integer previewMode) {
    if (star < 0 || static_cast<std::size_t>(star) >= run.StarX.size()) return;
    const auto i = static_cast<std::size_t>(star);
    const Integer galaxy = run.StarGalaxy[i];
    if (galaxy < 0 || static_cast<std::size_t>(galaxy) >= run.GalaxyTypeIndex.size()) return;
    const auto g = static_cast<std::size_t>(galaxy);

    const Integer entry = run.GalaxyTypeIndex[g];
    const Integer type = previewMode == 1 ? entry : PickCompositeMember(ctx, entry);
    run.StarType[i] = type;
    CreateStar(ctx, run, star, type, galaxy);
    if (!IsUserType(type)) return;  // no record to roll an event from
    const settings::GalaxyType& t = ctx.Tables.GalaxyTypes[static_cast<std::size_t>(type)];

    // Where the star is seen now, for its first sprite: its level's tilt, as the frame step draws it.
    MotionView view;
    view.AxisPlane = t.AxisPlane;
    view.SetTilts(t);
    double horizontal = 0, vertical = 0, viewDepth = 0;
    StarView(view, StarPointers(run), i, run.GalaxyViewX[g], run.GalaxyViewY[g], run.GalaxyViewZ[g],
             horizontal, vertical, viewDepth);
    // Every sprite keeps its depth in single and is drawn at the depth it keeps, which is what the
    // next frame's erase tests.
    const auto depth = static_cast<Single>(viewDepth);

    // The nova's bound is the sum of both chances, formed in double: rounded to single it can fall
    // just below a draw that lies under the true sum.
    const Single u = ctx.Rng.Next();
    if (u < t.PulsarProbability) {
        run.StarPulsarLeft[i] = PulsarLength(t);
        run.StarEventLength[i] = t.PulsarFrames;
        run.StarViewX[i] = static_cast<Single>(horizontal);
        run.StarViewY[i] = static_cast<Single>(vertical);
        run.StarViewZ[i] = depth;
    } else if (u < static_cast<double>(t.PulsarProbability) + t.NovaProbability) {
        run.StarNovaLeft[i] = t.NovaFrames;
        run.StarEventLength[i] = t.NovaFrames;
        run.StarEventExtent[i] = t.NovaExtFactor;
        run.StarViewX[i] = static_cast<Single>(horizontal);
        run.StarViewY[i] = static_cast<Single>(vertical);
        run.StarViewZ[i] = depth;
        if (IsDrawableDepth(depth) && t.NovaFrames > 0)
            DrawNovaBurst(ctx.Display, run.StarViewX[i], run.StarViewY[i], depth, t.NovaFrames, t.NovaFrames,
                          t.NovaExtFactor, kWhite);
    } else {
        run.StarFlashLeft[i] = t.NewFrames;
        run.StarEventLength[i] = t.NewFrames;
        run.StarEventExtent[i] = t.NewExtFactor;
        Long sx = 0, sy = 0;
        const bool shown = ProjectPoint(ctx.Display, horizontal, vertical, depth, sx, sy);
        // The stored depth tells the next frame whether there is a flash to erase.
        run.StarPlotDepth[i] = shown ? depth : 0.0f;
        if (!shown) return;
        run.StarScreenX[i] = sx;
        run.StarScreenY[i] = sy;
        if (t.NewFrames > 0 && t.NewFrames < settings::kEventRampSize)
            DrawFlashBurst(ctx.Display, sx, sy, depth, t.NewFrames, t.NewFrames, t.NewExtFactor,
                           static_cast<Colour>(t.NewStarRamp[static_cast<std::size_t>(t.NewFrames)]));
    }
}

}  // namespace orv::engine
