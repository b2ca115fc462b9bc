#include "engine/galaxy_preview.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/comets.h"
#include "engine/frame_pacing.h"
#include "engine/galaxy_instances.h"
#include "engine/run_state.h"
#include "engine/star_creation.h"
#include "engine/star_events.h"
#include "engine/star_frame.h"
#include "engine/tour_stages.h"
#include "engine/type_advance.h"
#include "engine/type_preparation.h"
#include "engine/universe_settings.h"
#include "settings/numeric.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

// The frame wait of a preview frame, at least kPreviewFrameFloorMs after the frame's stamp. The
// frame delay is raised only for this wait; a nested animation that sets a delay of its own during
// the wait keeps it.
bool EndPreviewFrame(EngineContext& ctx) {
    const Long wanted = ctx.Pacing.FrameDelay;
    const bool raise = wanted < kPreviewFrameFloorMs;
    if (raise) ctx.Pacing.FrameDelay = kPreviewFrameFloorMs;
    const bool stop = EndFrame(ctx);
    if (raise && ctx.Pacing.FrameDelay == kPreviewFrameFloorMs) ctx.Pacing.FrameDelay = wanted;
    return stop;
}

// The member a star of a composite preview starts as: every member equally likely. A composite
// without members stands for its member slot 0, as everywhere else.
Integer EvenMember(EngineContext& ctx, const settings::CompositeGalaxy& c, Integer entry) {
    const int n = std::min<int>(c.CompGalCount, settings::kCompositeMemberSlots);
    if (n <= 0) {
        const std::array<Integer, 1> single{entry};
        return ResolveSlotType(ctx.Tables, single, 0);
    }
    const Integer t = c.CompGalType[static_cast<std::size_t>(settings::RandomIndex(ctx.Rng.Next(), n))];
    return t >= 0 && t < settings::kUserGalaxyTypes ? t : Integer{0};
}

}  // namespace

void RunGalaxyPreview(EngineContext& ctx, const GalaxyPreviewArgs& args) {
    const int entries = args.Composite ? settings::kCompositeCount : settings::kUserGalaxyTypes;
    if (args.Index < 0 || args.Index >= entries) return;

    UniverseSettings& u = ctx.Universe;
    // At least one star, so that the trail limit below never divides by zero.
    const Long stars = settings::Nearest32(static_cast<double>(args.StarBase) * args.StarFactor);
    u.Stars = static_cast<Integer>(std::clamp<Long>(stars, 1, kMaxStars));
    u.Galaxy = 1;
    u.STrail = std::max<Integer>(args.Trail, 1);
    u.NewPctStEx = 0;
    u.STrail = std::min<Integer>(u.STrail, static_cast<Integer>(kMaxStars / u.Stars));

    auto run = std::make_unique<RunState>();
    run->Allocate({.Stars = u.Stars, .Galaxy = 1, .STrail = u.STrail, .AmStar = 0, .AmFrames = 0});
    PrepareGalaxyTypes(ctx);

    run->TrailCursor = 0;
    const auto entry =
        static_cast<Integer>(args.Composite ? settings::kUserGalaxyTypes + args.Index : args.Index);
    run->GalaxyTypeIndex[0] = entry;
    if (args.Composite) ctx.Tables.GalaxyTypes[static_cast<std::size_t>(entry)].IsComposite = settings::kTrue;
    // The type whose settings place the instance and drive its comets and drift: the composite's
    // major member.
    const Integer previewType = ResolveSlotType(ctx.Tables, run->GalaxyTypeIndex, 0);
    const settings::GalaxyType& type = ctx.Tables.GalaxyTypes[static_cast<std::size_t>(previewType)];
    run->GalaxyViewX[0] = 0;
    run->GalaxyViewY[0] = 0;
    run->GalaxyViewZ[0] = type.DistanceFactor;
    run->CometCapacity = CometCapacityFor(type.CometStars);
    SetupGalaxyInstances(ctx, *run, 1, previewType, args.Composite ? args.Index : Integer{-1}, {});

    const settings::CompositeGalaxy* composite =
        args.Composite ? &ctx.Tables.Composites[static_cast<std::size_t>(args.Index)] : nullptr;
    for (std::size_t s = 0; s < run->StarX.size(); ++s) {
        run->StarGalaxy[s] = 0;
        run->StarType[s] = composite != nullptr ? EvenMember(ctx, *composite, entry) : args.Index;
        CreateStar(ctx, *run, static_cast<Long>(s), run->StarType[s], 0);
    }
    ComputeHueCycleFlags(ctx.Tables);
    BuildNewStarTables(ctx.Tables);
    BuildPulsarTables(ctx.Tables);

    const FrameStepArgs frameArgs{0, previewType, 32000,
                                  0, true,        static_cast<Integer>(args.Composite ? 2 : 1)};
    for (Long frame = 1;; ++frame) {
        ctx.Pacing.LastFrameTick = ctx.Host.TickCount();
        AdvanceTypeRotations(ctx.Tables);
        AnimateStarFrame(ctx, *run, frameArgs);
        DriftNebulaControlPoints(ctx, *run, 1, previewType, {});
        if (args.Mode == 1 && frame == args.FrameLimit) break;
        if (EndPreviewFrame(ctx)) break;
        if (ctx.Flags.EffectAbortFlag) {
            ctx.Flags.EffectAbortFlag = false;
            break;
        }
    }
}

}  // namespace orv::engine
