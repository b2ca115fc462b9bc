#include "engine/universe_creation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/ambient_stars.h"
#include "engine/colour_tables.h"
#include "engine/frame_pacing.h"
#include "engine/galaxy_instances.h"
#include "engine/projection.h"
#include "engine/star_creation.h"
#include "engine/star_motion.h"
#include "engine/star_recycling.h"
#include "engine/style_placement.h"
#include "engine/type_advance.h"
#include "settings/numeric.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

enum CreationStateId : Integer { kExpanding = 0, kFading = 1, kSettled = 2 };

// The creation's working storage, fresh for every call.
struct Burst {
    explicit Burst(std::size_t stars, std::size_t galaxies)
        : X(stars),
          Y(stars),
          Z(stars),
          VX(stars),
          VY(stars),
          VZ(stars),
          State(stars, kExpanding),
          Counter(stars),
          GalaxyVX(galaxies),
          GalaxyVY(galaxies),
          GalaxyVZ(galaxies),
          ViewX(galaxies),
          ViewY(galaxies),
          ViewZ(galaxies) {}
    std::vector<Single> X, Y, Z, VX, VY, VZ;  // burst particles, camera-aligned universe coordinates
    std::vector<Integer> State, Counter;
    std::vector<Single> GalaxyVX, GalaxyVY, GalaxyVZ;  // instance velocities during the creation
    std::vector<Single> ViewX, ViewY, ViewZ;           // instance positions seen from the creation camera
};

// The random and the sequential choice of instance types by the universe weights of the 66 entries
// (entries 50..65 take the weights of the composites they stand for).
class TypeChooser {
public:
    explicit TypeChooser(settings::SettingsTables& tables) {
        Long sum = 0;
        for (int t = 0; t < settings::kGalaxyTypeCount; ++t) {
            settings::GalaxyType& entry = tables.GalaxyTypes[static_cast<std::size_t>(t)];
            if (t < settings::kUserGalaxyTypes) {
                entry.IsComposite = settings::kFalse;
            } else {
                const settings::CompositeGalaxy& c =
                    tables.Composites[static_cast<std::size_t>(t - settings::kUserGalaxyTypes)];
                entry.IsComposite = c.CompGalPct > 0 ? settings::kTrue : settings::kFalse;
                entry.UniGalPct = c.CompGalPct;
            }
            weight_[static_cast<std::size_t>(t)] = entry.UniGalPct;
            sum += entry.UniGalPct;
            cumulative_[static_cast<std::size_t>(t)] = sum;
        }
        total_ = sum;
        if (total_ == 0) {  // no weights at all: every instance becomes type 0
            total_ = 1;
            cumulative_[0] = 1;
        }
    }

    Integer Random(RandomSource& rng) const {
        const Single w = rng.Next() * static_cast<Single>(total_);
        for (int t = 0; t < settings::kGalaxyTypeCount; ++t)
            if (w <= static_cast<Single>(cumulative_[static_cast<std::size_t>(t)]))
                return static_cast<Integer>(t);
        return 0;
    }

    // The next entry with a weight, cycling through the 66 entries.
    Integer Sequential() {
        if (cumulative_[0] == 1 && total_ == 1) return 0;
        for (int tries = 0; tries < settings::kGalaxyTypeCount; ++tries) {
            const int t = next_;
            next_ = (next_ + 1) % settings::kGalaxyTypeCount;
            if (weight_[static_cast<std::size_t>(t)] != 0) return static_cast<Integer>(t);
        }
        return 0;
    }

private:
    std::array<Long, settings::kGalaxyTypeCount> cumulative_{};
    std::array<Integer, settings::kGalaxyTypeCount> weight_{};
    Long total_ = 0;
    int next_ = 0;
};

class Creation {
public:
    Creation(EngineContext& ctx, RunState& run)
        : ctx_(ctx), run_(run), u_(ctx.Universe), burst_(run.StarX.size(), run.GalaxyX.size()), stars_(run) {}

    void SetUp();
    // False when a frame wait reported a stop.
    bool PlayFrames();
    void HandOver();

private:
    void BuildUniverseShape(Integer profile);
    void ChooseInstances();
    void StarFrame(bool early, Colour burstColour);
    void MoveSettled(std::size_t s, std::size_t slot);
    // Rebirth of a particle as a star of a random instance (a member, for a composite instance).
    void BecomeStar(std::size_t s);

    EngineContext& ctx_;
    RunState& run_;
    const UniverseSettings& u_;
    Burst burst_;
    const StarPointers stars_;  // the run's star arrays keep their storage for the whole creation
    MotionViews views_;
    Single damping_ = 0;
};

void Creation::SetUp() {
    damping_ = u_.Damping;
    const Integer profile = run_.ProfileType;
    const auto galaxies = static_cast<Integer>(run_.GalaxyX.size());
    // Every instance first takes the profile type's shape; this also limits every type's CP_Points.
    SetupGalaxyInstances(ctx_, run_, galaxies, profile, -1, {});
    BuildUniverseShape(profile);

    for (std::size_t s = 0; s < burst_.X.size(); ++s)
        PlaceStarByStyle(ctx_, run_, burst_.X[s], burst_.Y[s], burst_.Z[s], burst_.VX[s], burst_.VY[s],
                         burst_.VZ[s], profile, run_.ExpandScale, 0, PlacementMode::Burst);
    for (std::size_t a = 0; a < run_.AmX.size(); ++a) {
        run_.AmColourAge[a] = 0;
        run_.AmFlashLeft[a] = 0;
        PlaceStarByStyle(ctx_, run_, run_.AmX[a], run_.AmY[a], run_.AmZ[a], run_.AmVX[a], run_.AmVY[a],
                         run_.AmVZ[a], profile, run_.ExpandScale, 0, PlacementMode::Burst);
    }
    ChooseInstances();
    SetupGalaxyInstances(ctx_, run_, galaxies, -1, -1, run_.GalaxyTypeIndex);
}

// The attractor styles shape the universe with a vertex set of their own, the Nebula style with a
// ribbon of random points (a closed one repeating its first three points after the last).
void Creation::BuildUniverseShape(Integer profile) {
    if (profile < 0 || profile >= settings::kUserGalaxyTypes) return;
    const settings::GalaxyType& type = ctx_.Tables.GalaxyTypes[static_cast<std::size_t>(profile)];
    UniverseShape& shape = ctx_.Shape;
    switch (type.GalStyle) {
        case 1:
        case 2:
        case 3:
        case 8:
            BuildIfsVertices(ctx_, shape.UniverseVertexX, shape.UniverseVertexY, shape.UniverseVertexZ,
                             profile, 0);
            break;
        case 4: {
            const int last = std::min<int>(type.CP_Points + 2, kRibbonPoints - 1);
            const double span = 2.0 * type.RadiusFactor;
            // Each point worked in double from its draw and rounded once, where it is kept.
            const auto spread = [&](double height) {
                return static_cast<Single>((static_cast<double>(ctx_.Rng.Next()) - 0.5) * span * height);
            };
            for (int i = 0; i <= last; ++i) {
                const auto k = static_cast<std::size_t>(i);
                if (type.CP_Close == 0 || i < type.CP_Points) {
                    shape.UniverseRibbonX[k] = spread(1.0);
                    shape.UniverseRibbonY[k] = spread(type.GHW_Ratio);
                    shape.UniverseRibbonZ[k] = spread(1.0);
                } else {
                    const auto from = static_cast<std::size_t>(i - type.CP_Points);
                    shape.UniverseRibbonX[k] = shape.UniverseRibbonX[from];
                    shape.UniverseRibbonY[k] = shape.UniverseRibbonY[from];
                    shape.UniverseRibbonZ[k] = shape.UniverseRibbonZ[from];
                }
            }
            break;
        }
        default:
            break;
    }
}

// Every instance takes a type and starts at the core with the velocity of a random burst particle;
// with the tour on, the tour list's types go to the first instances.
void Creation::ChooseInstances() {
    TypeChooser chooser(ctx_.Tables);
    const auto stars = static_cast<Long>(burst_.X.size());
    for (std::size_t g = 0; g < run_.GalaxyX.size(); ++g) {
        run_.GalaxyTypeIndex[g] = u_.GVisit ? chooser.Sequential() : chooser.Random(ctx_.Rng);
        const auto k = static_cast<std::size_t>(settings::RandomIndex(ctx_.Rng.Next(), stars));
        if (k >= burst_.X.size()) continue;
        run_.GalaxyX[g] = burst_.X[k];
        run_.GalaxyY[g] = burst_.Y[k];
        run_.GalaxyZ[g] = burst_.Z[k];
        burst_.GalaxyVX[g] = burst_.VX[k];
        burst_.GalaxyVY[g] = burst_.VY[k];
        burst_.GalaxyVZ[g] = burst_.VZ[k];
    }
    const TourList& tour = ctx_.Tour;
    if (!u_.Tour || u_.GVisit || tour.TourSelectionCount <= 0) return;
    const std::size_t listed = std::min<std::size_t>(
        std::min<std::size_t>(static_cast<std::size_t>(tour.TourSelectionCount), tour.TourSelection.size()),
        run_.GalaxyTypeIndex.size());
    for (std::size_t g = 0; g < listed; ++g) {
        const Integer t = tour.TourSelection[g];
        if (t >= 0 && t < settings::kGalaxyTypeCount) run_.GalaxyTypeIndex[g] = t;
    }
}

bool Creation::PlayFrames() {
    const Integer steps = u_.ESteps;
    const Long quarter = settings::Nearest32(static_cast<double>(steps) * 0.25);
    const HueRamp& hues = ctx_.Colours.UniverseHueWheel;
    bool waitedForTick = false;
    for (Integer step = 0; step < steps; ++step) {
        ctx_.Pacing.LastFrameTick = ctx_.Host.TickCount();
        for (std::size_t g = 0; g < run_.GalaxyX.size(); ++g) {
            run_.GalaxyX[g] += burst_.GalaxyVX[g];
            run_.GalaxyY[g] += burst_.GalaxyVY[g];
            run_.GalaxyZ[g] += burst_.GalaxyVZ[g];
            burst_.GalaxyVX[g] *= damping_;
            burst_.GalaxyVY[g] *= damping_;
            burst_.GalaxyVZ[g] *= damping_;
            burst_.ViewX[g] = run_.GalaxyX[g];
            burst_.ViewY[g] = run_.GalaxyY[g];
            burst_.ViewZ[g] = u_.DstCen + run_.GalaxyZ[g];
        }
        AdvanceTypeRotations(ctx_.Tables);
        GatherMotionViews(ctx_.Tables, ReflectPull::RotationFactor, views_);

        // The burst runs along the universe hue ramp, ending in its last, black step.
        const Long rampStep =
            settings::Nearest32(static_cast<double>(step) * (80.0 / static_cast<double>(steps)));
        const Colour burstColour = rampStep >= 0 && static_cast<std::size_t>(rampStep) < hues.size()
                                       ? hues[static_cast<std::size_t>(rampStep)]
                                       : 0;
        // In the first quarter every particle flies on; later each may fail at random.
        StarFrame(step < quarter, burstColour);

        CycleStarHues(ctx_.Tables, ctx_.Colours, run_);
        run_.UniverseSize += run_.ExpandScale;
        UpdateAmbientStars(ctx_, run_, 0, 0, -u_.DstCen, run_.UniverseSize, run_.ExpandScale,
                           AmbientPhase::CreationPhase, run_.ProfileType);
        for (std::size_t a = 0; a < run_.AmX.size(); ++a) {
            run_.AmVX[a] *= damping_;
            run_.AmVY[a] *= damping_;
            run_.AmVZ[a] *= damping_;
        }
        run_.ExpandScale *= damping_;
        DriftNebulaControlPoints(ctx_, run_, static_cast<Integer>(run_.GalaxyX.size()), -1,
                                 run_.GalaxyTypeIndex);
        // Over the last quarter the damping falls towards 0 and the expansion comes to rest. The
        // factor is worked in double and rounded once, where it is kept.
        const double threeQuarters = steps * 0.75;
        if (step > threeQuarters)
            damping_ =
                static_cast<Single>(u_.Damping * std::cos((step - threeQuarters) / (steps * (1 - 0.75)) *
                                                          static_cast<double>(settings::kHalfPi)));
        run_.TrailCursor = static_cast<Integer>((run_.TrailCursor + 1) % run_.Sizes.STrail);

        if (EndFrame(ctx_)) return false;
        if (ctx_.Shell.RunMode == kRunPreview && !waitedForTick) {
            waitedForTick = true;
            WaitForNextTick(ctx_);
        }
        if (ctx_.Flags.EffectAbortFlag) break;
    }
    return true;
}

void Creation::StarFrame(bool early, Colour burstColour) {
    PixelSurface* const surface = ctx_.Display.SurfaceDC;
    const auto trail = static_cast<std::size_t>(run_.Sizes.STrail);
    const auto cursor = static_cast<std::size_t>(run_.TrailCursor);
    const auto trailLength = static_cast<Integer>(run_.Sizes.STrail);
    if (cursor >= trail || burst_.X.size() * trail > run_.TrailScreenX.size()) return;
    const auto erase = [&](std::size_t slot) {
        if (surface != nullptr) surface->SetPixel(run_.TrailScreenX[slot], run_.TrailScreenY[slot], 0);
    };
    for (std::size_t s = 0; s < burst_.X.size(); ++s) {
        const std::size_t slot = s * trail + cursor;
        switch (burst_.State[s]) {
            case kExpanding: {
                // The slot is erased only once the particle has filled its whole trail.
                if (++burst_.Counter[s] > trailLength) erase(slot);
                const bool flies = ctx_.Rng.Next() < u_.Persist || early;
                if (!flies) {
                    burst_.State[s] = kFading;
                    burst_.Counter[s] = 0;
                    break;
                }
                burst_.X[s] += burst_.VX[s];
                burst_.Y[s] += burst_.VY[s];
                burst_.Z[s] += burst_.VZ[s];
                Long sx = 0, sy = 0;
                if (ProjectPoint(ctx_.Display, burst_.X[s], burst_.Y[s],
                                 static_cast<double>(u_.DstCen) + burst_.Z[s], sx, sy)) {
                    run_.TrailScreenX[slot] = sx;
                    run_.TrailScreenY[slot] = sy;
                    if (surface != nullptr) surface->SetPixel(sx, sy, burstColour);
                }
                break;
            }
            case kFading:
                // After STrail frames every slot of its trail has been erased once.
                erase(slot);
                if (++burst_.Counter[s] >= trailLength) {
                    burst_.State[s] = kSettled;
                    BecomeStar(s);
                }
                break;
            default:
                AgeStar(run_.StarAge[s]);
                erase(slot);
                MoveSettled(s, slot);
                break;
        }
        burst_.VX[s] *= damping_;
        burst_.VY[s] *= damping_;
        burst_.VZ[s] *= damping_;
    }
}

// A settled star moves with its type's motion and is drawn relative to its instance as seen from the
// creation camera, so it flies outward with the instance.
void Creation::MoveSettled(std::size_t s, std::size_t slot) {
    const Integer type = run_.StarType[s];
    const auto g = static_cast<std::size_t>(run_.StarGalaxy[s]);
    if (type < 0 || type >= settings::kUserGalaxyTypes || g >= burst_.ViewX.size()) return;
    const MotionView& m = views_[static_cast<std::size_t>(type)];
    MoveStar(m, stars_, s, true);
    double h = 0, v = 0, depth = 0;
    StarView(m, stars_, s, burst_.ViewX[g], burst_.ViewY[g], burst_.ViewZ[g], h, v, depth);
    Long sx = 0, sy = 0;
    if (!ProjectPoint(ctx_.Display, h, v, depth, sx, sy)) return;
    run_.TrailScreenX[slot] = sx;
    run_.TrailScreenY[slot] = sy;
    if (ctx_.Display.SurfaceDC != nullptr) ctx_.Display.SurfaceDC->SetPixel(sx, sy, run_.StarColour[s]);
}

void Creation::BecomeStar(std::size_t s) {
    const auto galaxy =
        static_cast<Integer>(settings::RandomIndex(ctx_.Rng.Next(), static_cast<Long>(run_.GalaxyX.size())));
    run_.StarGalaxy[s] = galaxy;
    const Integer type = PickCompositeMember(ctx_, run_.GalaxyTypeIndex[static_cast<std::size_t>(galaxy)]);
    run_.StarType[s] = type;
    CreateStar(ctx_, run_, static_cast<Long>(s), type, galaxy);
}

// The ambient stars come to rest, and every particle still flying or fading becomes a star. Pixels
// left in its trail slots stay until the tour's trail pass erases them.
void Creation::HandOver() {
    for (std::size_t a = 0; a < run_.AmX.size(); ++a) run_.AmVX[a] = run_.AmVY[a] = run_.AmVZ[a] = 0;
    for (std::size_t s = 0; s < burst_.State.size(); ++s)
        if (burst_.State[s] != kSettled) BecomeStar(s);
}

}  // namespace

void RunUniverseCreation(EngineContext& ctx, RunState& run) {
    // The burst places stars by the profile type before the instances are set up: every type's
    // cosines and sines stand as the last run's frames would have left them.
    CatchUpTypeTurns(ctx.Tables);
    SettleStarHues(run);  // the creation remakes the stars from their hues and colours as they are
    Creation creation(ctx, run);
    creation.SetUp();
    if (creation.PlayFrames()) creation.HandOver();
}

}  // namespace orv::engine
