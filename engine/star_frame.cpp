#include "engine/star_frame.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "engine/colour_tables.h"
#include "engine/comets.h"
#include "engine/framebuffer.h"
#include "engine/projection.h"
#include "engine/pulsar_sprite.h"
#include "engine/star_motion.h"
#include "engine/star_recycling.h"
#include "engine/star_sprites.h"
#include "engine/tour_stages.h"
#include "engine/type_advance.h"
#include "settings/numeric.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

bool IsUserType(Integer t) {
    return static_cast<std::size_t>(t) < static_cast<std::size_t>(settings::kUserGalaxyTypes);
}

// Everything one frame's star loops read besides the star arrays, gathered before the loops.
class StarFrame {
public:
    StarFrame(EngineContext& ctx, RunState& run, const FrameStepArgs& args, Single blend)
        : ctx_(ctx),
          run_(run),
          args_(args),
          blend_(blend),
          display_(ctx.Display),
          stars_(run),
          project_(ctx.Display),
          gx_(run.GalaxyViewX.data()),
          gy_(run.GalaxyViewY.data()),
          gz_(run.GalaxyViewZ.data()),
          hueSteps_(run.HueStepOwed ? run.OwedHueSteps : HueSteps{}) {
        GatherMotionViews(ctx.Tables, ReflectPull::QGFactor, views_, TiltsOf::TypesInUse);
        for (std::size_t t = 0; t < views_.size(); ++t)
            groupOf_[t] = static_cast<std::uint8_t>(MotionGroup(views_[t]));
        run.HueStepOwed = false;  // taken by the star loops from here on, star by star
    }

    // Single-pixel mode: the star's one slot is its own pixel of the last frame. Stars are taken in
    // index order, runs of plain stars by a call-free loop and each star in an event on its own.
    template <typename Surface>
    void SinglePixelStars(Surface surface) {
        const std::size_t stars = run_.StarX.size();
        for (std::size_t i = PlainStarsSinglePixel(surface, 0); i < stars;
             i = PlainStarsSinglePixel(surface, i + 1))
            EventStarSinglePixel(i);
    }

    // Plain stars from `first` on, up to the first star in an event: its index is returned (the
    // star count when there is none). Shaped for speed: nearly all stars take this loop. The stars
    // are taken in blocks: first the motion and the view of the whole block, group by group of
    // one motion class and axis plane (straight loops without a switch per star), then the erase
    // and the plot of each star in index order, so that the pixels are written in the order of the
    // stars. On a framebuffer nothing is called, so that the pointers and the framebuffer's view
    // stay in registers, and the erase and the plot are direct writes.
    template <typename Surface>
    std::size_t PlainStarsSinglePixel(Surface surface, std::size_t first) {
        const std::size_t stars = run_.StarX.size();
        HotStar* const star = run_.Stars.data();
        Long* const trailX = run_.TrailScreenX.data();
        Long* const trailY = run_.TrailScreenY.data();
        PlainBlock& block = block_;
        for (std::size_t begin = first; begin < stars; begin += kBlock) {
            const std::size_t full = std::min(stars - begin, kBlock);
            const std::size_t count = GroupBlock(begin, full);
            MoveAndViewBlock(begin, count);
            for (std::size_t k = 0; k < count; ++k) {
                const std::size_t i = begin + k;
                surface.SetPixel(trailX[i], trailY[i], 0);
                HotStar& s = star[i];
                StepStarHue(hueSteps_, s.Type, s.Hue, s.Rgb);
                if (block.Shown[k] == 0) continue;
                trailX[i] = block.X[k];
                trailY[i] = block.Y[k];
                surface.SetPixel(block.X[k], block.Y[k], s.Rgb);
            }
            if (count < full) return begin + count;
        }
        return stars;
    }

    // Trail mode: slot i * STrail + TrailCursor holds the star's pixel of STrail frames ago.
    template <typename Surface>
    void TrailStars(Surface surface) {
        const std::size_t stars = run_.StarX.size();
        const std::size_t galaxies = run_.GalaxyViewX.size();
        const auto trail = static_cast<std::size_t>(run_.Sizes.STrail);
        const auto cursor = static_cast<std::size_t>(run_.TrailCursor);
        if (cursor >= trail || stars * trail > run_.TrailScreenX.size()) return;
        for (std::size_t i = 0; i < stars; ++i) {
            const std::size_t slot = i * trail + cursor;
            HotStar& star = run_.Stars[i];
            AgeStar(star.Age);
            const Integer type = star.Type;
            StepStarHue(hueSteps_, type, star.Hue, star.Rgb);
            const bool known = IsUserType(type);

            // Erase what the star showed: its sprite, or the pixel of its oldest trail slot.
            if (star.FlashLeft > 0) {
                if (IsDrawableDepth(run_.StarPlotDepth[i])) EraseFlash(i);
                --star.FlashLeft;
            } else if (star.NovaLeft > 0) {
                if (IsDrawableDepth(run_.StarViewZ[i])) DrawNova(i, 0);
            } else if (star.PulsarLeft > 0) {
                if (known && IsDrawableDepth(run_.StarViewZ[i])) DrawPulsarFrame(i, TypeOf(type), false);
            } else {
                surface.SetPixel(run_.TrailScreenX[slot], run_.TrailScreenY[slot], 0);
            }

            if (star.Retire > 0) {
                // A retiring star stands still while its trail is erased slot by slot. Once reborn it
                // is done for this frame: its first sprite is already drawn and it must not also move.
                if (--star.Retire == 0) {
                    star.Galaxy = ChooseGalaxy();
                    RecycleStar(ctx_, run_, static_cast<Long>(i), args_.PreviewMode);
                }
                continue;
            }
            const auto g = static_cast<std::size_t>(star.Galaxy);
            if (!known || g >= galaxies) continue;
            if (star.NovaLeft > 0 || star.PulsarLeft > 0) {
                CountDownAndDrawEvent(i, g);
                continue;
            }
            const MotionView& m = views_[static_cast<std::size_t>(type)];
            MoveStar(m, stars_, i, false);
            if (star.FlashLeft > 0) {
                MoveFlashAndDraw(i, g, m);
                continue;
            }
            Long sx = 0, sy = 0;
            if (ProjectStar(m, i, g, sx, sy)) {
                run_.TrailScreenX[slot] = sx;
                run_.TrailScreenY[slot] = sy;
                surface.SetPixel(sx, sy, star.Rgb);
            }
        }
    }

    // The instance a retired star is reborn in: while touring, the share NewPctStEx goes to the
    // visited instance (in the first control step passing over from the previous one as the blend
    // falls), the rest to uniformly chosen instances.
    Integer ChooseGalaxy() {
        const auto galaxies = static_cast<Long>(run_.GalaxyViewX.size());
        const Integer v = args_.VisitIndex;
        const auto uniform = [&] {
            return static_cast<Integer>(settings::RandomIndex(ctx_.Rng.Next(), galaxies));
        };
        if (!args_.Touring) return uniform();
        if (ctx_.Rng.Next() >= ctx_.Universe.NewPctStEx) return uniform();
        Integer chosen = v;
        if (args_.CtrlStep == 1 && args_.CtrlStep <= ctx_.Universe.GPCtrl && v > 0)
            chosen = ctx_.Rng.Next() < blend_ ? static_cast<Integer>(v - 1) : v;
        return chosen >= 0 && chosen < galaxies ? chosen : Integer{0};
    }

private:
    // The stars of a block of plain stars, by group, and where each one lands: the screen position
    // and whether it is drawn, by its place in the block.
    static constexpr std::size_t kBlock = 256;
    // Motion class (the four and any other) times axis plane, and one group for the stars that do
    // not move (a type or instance out of range).
    static constexpr std::size_t kMotionGroups = 10;
    static constexpr std::size_t kStill = kMotionGroups;
    struct PlainBlock {
        std::array<Long, kBlock> X{}, Y{};
        std::array<std::uint8_t, kBlock> Shown{};
        std::array<std::uint16_t, kBlock> Order{};             // places in the block, group after group
        std::array<std::uint8_t, kBlock> Group{};              // each star's motion group
        std::array<std::uint16_t, kMotionGroups + 2> Start{};  // counts, then where each group starts
    };

    static std::size_t MotionGroup(const MotionView& m) {
        const auto motion = static_cast<std::size_t>(
            m.MotionClass >= kMotionRotate && m.MotionClass <= kMotionWave ? m.MotionClass : 4);
        return motion * 2 + (m.AxisPlane != 0 ? 1 : 0);
    }

    // The plain stars of the block from `begin` (at most `full` stars), up to the first star in an
    // event: their count is returned, and each one's motion group is noted in block_.
    std::size_t GroupBlock(std::size_t begin, std::size_t full) {
        const HotStar* const star = run_.Stars.data() + begin;
        const std::size_t galaxies = run_.GalaxyViewX.size();
        block_.Start.fill(0);
        std::size_t k = 0;
        for (; k < full; ++k) {
            const HotStar& s = star[k];
            if ((s.FlashLeft > 0) | (s.NovaLeft > 0) | (s.PulsarLeft > 0)) break;
            const Integer type = s.Type;
            const std::uint8_t group = IsUserType(type) && static_cast<std::size_t>(s.Galaxy) < galaxies
                                           ? groupOf_[static_cast<std::size_t>(type)]
                                           : static_cast<std::uint8_t>(kStill);
            block_.Group[k] = group;
            ++block_.Start[group + 1u];
        }
        return k;
    }

    // Moves the plain stars begin .. begin + count - 1 and projects them into block_. A block of
    // one group is taken in index order without sorting it. The steps are inlined by force: as
    // calls, one per star, they cost more than the grouping saves.
    void MoveAndViewBlock(std::size_t begin, std::size_t count) {
        const HotStar* const star = run_.Stars.data();
        auto& start = block_.Start;
        std::size_t only = kStill + 1;  // the one group of the block, if there is one
        for (std::size_t grp = 0; grp <= kStill; ++grp)
            if (start[grp + 1] == count) only = grp;
        for (std::size_t n = 1; n < start.size(); ++n)
            start[n] = static_cast<std::uint16_t>(start[n] + start[n - 1]);
        if (only > kStill) {
            std::array<std::uint16_t, kMotionGroups + 1> next{};
            std::copy(start.begin(), start.end() - 1, next.begin());
            for (std::size_t k = 0; k < count; ++k)
                block_.Order[next[block_.Group[k]]++] = static_cast<std::uint16_t>(k);
        }
        for (std::size_t n = start[kStill]; n < start[kStill + 1]; ++n)
            block_.Shown[only > kStill ? block_.Order[n] : n] = 0;

        const auto step = [&](auto move, auto swapped, std::size_t k) __attribute__((always_inline)) {
            const std::size_t i = begin + k;
            const MotionView& m = views_[static_cast<std::size_t>(star[i].Type)];
            const auto g = static_cast<std::size_t>(star[i].Galaxy);
            move(m, i);
            double h = 0, v = 0, depth = 0;
            StarViewIn<decltype(swapped)::value>(m, stars_, i, gx_[g], gy_[g], gz_[g], h, v, depth);
            block_.Shown[k] = project_(h, v, depth, block_.X[k], block_.Y[k]) ? 1 : 0;
        };
        const auto run = [&](auto move, auto swapped, std::size_t grp) __attribute__((always_inline)) {
            if (only == grp) {
                for (std::size_t k = 0; k < count; ++k) step(move, swapped, k);
                return;
            }
            if (only <= kStill) return;
            const std::uint16_t* const order = block_.Order.data();
            for (std::size_t n = start[grp]; n < start[grp + 1]; ++n) step(move, swapped, order[n]);
        };
        const StarPointers p = stars_;
        const auto rotate = [p](const MotionView&, std::size_t i) __attribute__((always_inline)) {
            MoveRotate(p, i);
        };
        const auto stream = [p](const MotionView&, std::size_t i) __attribute__((always_inline)) {
            MoveStream(p, i);
        };
        const auto reflect = [p](const MotionView& m, std::size_t i) __attribute__((always_inline)) {
            MoveReflect(m, p, i);
        };
        const auto wave = [p](const MotionView& m, std::size_t i) __attribute__((always_inline)) {
            MoveWave(m, p, i, true);
        };
        const auto none = [](const MotionView&, std::size_t) {};  // a motion class without motion
        using Flat = std::false_type;
        using Swapped = std::true_type;
        run(rotate, Flat{}, 0);
        run(rotate, Swapped{}, 1);
        run(stream, Flat{}, 2);
        run(stream, Swapped{}, 3);
        run(reflect, Flat{}, 4);
        run(reflect, Swapped{}, 5);
        run(wave, Flat{}, 6);
        run(wave, Swapped{}, 7);
        run(none, Flat{}, 8);
        run(none, Swapped{}, 9);
    }

    const settings::GalaxyType& TypeOf(Integer type) const {
        return ctx_.Tables.GalaxyTypes[static_cast<std::size_t>(type)];
    }

    bool ProjectStar(const MotionView& m, std::size_t i, std::size_t g, Long& sx, Long& sy) const {
        double h = 0, v = 0, depth = 0;
        StarView(m, stars_, i, run_.GalaxyViewX[g], run_.GalaxyViewY[g], run_.GalaxyViewZ[g], h, v, depth);
        return project_(h, v, depth, sx, sy);
    }

    void EraseFlash(std::size_t i) const {
        DrawFlashBurst(display_, run_.StarScreenX[i], run_.StarScreenY[i], run_.StarPlotDepth[i],
                       run_.StarFlashLeft[i], run_.StarEventLength[i], run_.StarEventExtent[i], 0);
    }

    // A flash still running after its count-down: re-projected and drawn with the ramp colour of its
    // frames left. The stored depth is 0 when it could not be drawn, so that nothing is erased for it.
    // The flash is projected and sized at the depth it keeps, so that the next frame's erase, which
    // tests the kept depth, removes exactly what was drawn.
    void MoveFlashAndDraw(std::size_t i, std::size_t g, const MotionView& m) {
        double h = 0, v = 0, viewDepth = 0;
        StarView(m, stars_, i, run_.GalaxyViewX[g], run_.GalaxyViewY[g], run_.GalaxyViewZ[g], h, v,
                 viewDepth);
        const auto depth = static_cast<Single>(viewDepth);
        Long sx = 0, sy = 0;
        const bool shown = project_(h, v, depth, sx, sy);
        run_.StarPlotDepth[i] = shown ? depth : 0.0f;
        if (!shown) return;
        run_.StarScreenX[i] = sx;
        run_.StarScreenY[i] = sy;
        const auto left = static_cast<std::size_t>(run_.StarFlashLeft[i]);
        const settings::GalaxyType& t = TypeOf(run_.StarType[i]);
        const Colour c = left < t.NewStarRamp.size() ? static_cast<Colour>(t.NewStarRamp[left]) : Colour{0};
        DrawFlashBurst(display_, sx, sy, depth, run_.StarFlashLeft[i], run_.StarEventLength[i],
                       run_.StarEventExtent[i], c);
    }

    // A nova in the colour of its type's hue ramp at its age; colour 0 erases.
    void DrawNova(std::size_t i, Colour colour) const {
        DrawNovaBurst(display_, run_.StarViewX[i], run_.StarViewY[i], run_.StarViewZ[i], run_.StarNovaLeft[i],
                      run_.StarEventLength[i], run_.StarEventExtent[i], colour);
    }

    Colour NovaColour(std::size_t i, Integer type) const {
        const Long length = run_.StarEventLength[i];
        if (length <= 0) return 0;
        // Runs once along the ramp from step 0 towards step 80; the frames left never exceed the
        // length, so the step stays within the ramp.
        const Long step = settings::Nearest32(static_cast<double>(length - run_.StarNovaLeft[i]) * 80.0 /
                                              static_cast<double>(length));
        const HueRamp& ramp = ctx_.Colours.TypeHueWheels[static_cast<std::size_t>(type)];
        return step >= 0 && static_cast<std::size_t>(step) < ramp.size()
                   ? ramp[static_cast<std::size_t>(step)]
                   : Colour{0};
    }

    // The pulsar frame of the star's current count: drawn, or erased when `show` is false.
    void DrawPulsarFrame(std::size_t i, const settings::GalaxyType& t, bool show) const {
        const Integer frames = t.PulsarFrames;
        const auto p = static_cast<std::size_t>(frames > 0 ? run_.StarPulsarLeft[i] % frames : 0);
        if (p >= t.PulsarExtents.size()) return;
        DrawPulsar(display_, run_.StarViewX[i], run_.StarViewY[i], run_.StarViewZ[i], t.PulsarExtents[p], t,
                   show ? static_cast<Colour>(t.PulsarColors[p]) : Colour{0});
    }

    // A nova or pulsar, already erased: one frame less; at the end the star is reborn in its own
    // instance and is done; otherwise it moves and is drawn at its new place.
    void CountDownAndDrawEvent(std::size_t i, std::size_t g) {
        const Integer type = run_.StarType[i];
        const bool isNova = run_.StarNovaLeft[i] > 0;
        Integer& left = isNova ? run_.StarNovaLeft[i] : run_.StarPulsarLeft[i];
        if (--left == 0) {
            RecycleStar(ctx_, run_, static_cast<Long>(i), args_.PreviewMode);
            return;
        }
        const MotionView& m = views_[static_cast<std::size_t>(type)];
        MoveStar(m, stars_, i, run_.Sizes.STrail == 1);
        double h = 0, v = 0, depth = 0;
        StarView(m, stars_, i, run_.GalaxyViewX[g], run_.GalaxyViewY[g], run_.GalaxyViewZ[g], h, v, depth);
        // The sprites project what is kept, and the next frame's erase tests the kept depth.
        run_.StarViewZ[i] = static_cast<Single>(depth);
        if (!IsDrawableDepth(run_.StarViewZ[i])) return;
        run_.StarViewX[i] = static_cast<Single>(h);
        run_.StarViewY[i] = static_cast<Single>(v);
        if (isNova)
            DrawNova(i, NovaColour(i, type));
        else
            DrawPulsarFrame(i, TypeOf(type), true);
    }

    // Single-pixel mode, a star in an event: erase its sprite, count down, and move and draw it
    // again while the event lasts.
    void EventStarSinglePixel(std::size_t i) {
        const Integer type = run_.StarType[i];
        StepStarHue(hueSteps_, type, run_.StarHue[i], run_.StarColour[i]);
        const auto g = static_cast<std::size_t>(run_.StarGalaxy[i]);
        if (!IsUserType(type) || g >= run_.GalaxyViewX.size()) return;
        if (run_.StarFlashLeft[i] > 0) {
            if (IsDrawableDepth(run_.StarPlotDepth[i])) EraseFlash(i);
            // A flash that runs out leaves the star undrawn for this one frame.
            if (--run_.StarFlashLeft[i] == 0) return;
            const MotionView& m = views_[static_cast<std::size_t>(type)];
            MoveStar(m, stars_, i, true);
            MoveFlashAndDraw(i, g, m);
            return;
        }
        if (run_.StarNovaLeft[i] > 0) {
            if (IsDrawableDepth(run_.StarViewZ[i])) DrawNova(i, 0);
        } else if (IsDrawableDepth(run_.StarViewZ[i])) {
            DrawPulsarFrame(i, TypeOf(type), false);
        }
        CountDownAndDrawEvent(i, g);
    }

    EngineContext& ctx_;
    RunState& run_;
    const FrameStepArgs& args_;
    Single blend_;
    const DisplayState& display_;
    const StarPointers stars_;
    const Projector project_;
    MotionViews views_;
    std::array<std::uint8_t, settings::kUserGalaxyTypes> groupOf_{};  // each type's motion group
    const Single* const gx_;
    const Single* const gy_;
    const Single* const gz_;
    // The hue step the last frame owes, taken by each star just before it is drawn; no step when
    // nothing is owed.
    const HueSteps hueSteps_;
    PlainBlock block_;
};

// The comets of the visited instance (of the previous one while the first control step leaves it),
// only when no gravity is set.
void MoveComets(EngineContext& ctx, RunState& run, const FrameStepArgs& args) {
    if (ctx.Universe.GravForce != 0) return;
    Integer galaxy = args.VisitIndex;
    if (args.Touring && args.CtrlStep <= 1 && galaxy > 0) --galaxy;
    const Integer seen = args.PreviewMode == 1 ? Integer{0} : galaxy;
    if (seen < 0 || static_cast<std::size_t>(seen) >= run.GalaxyViewX.size()) return;
    const auto s = static_cast<std::size_t>(seen);
    UpdateComets(ctx, run, run.GalaxyViewX[s], run.GalaxyViewY[s], run.GalaxyViewZ[s], galaxy, args.CometType,
                 run.CometCapacity, args.CtrlStep);
}

void RetireStars(EngineContext& ctx, RunState& run, StarFrame& frame, Integer rate, Integer previewMode) {
    const Long count = RetirementCount(ctx.Rng, rate);
    const auto stars = static_cast<Long>(run.StarX.size());
    const Integer trail = run.Sizes.STrail;
    for (Long n = 0; n < count; ++n) {
        const auto j = static_cast<std::size_t>(settings::RandomIndex(ctx.Rng.Next(), stars));
        if (j >= run.StarX.size()) return;
        // A draw that lands on an ineligible star is lost.
        if (run.StarFlashLeft[j] > 0 || run.StarNovaLeft[j] > 0 || run.StarPulsarLeft[j] > 0) continue;
        if (trail == 1) {
            if (ctx.Display.SurfaceDC != nullptr)
                ctx.Display.SurfaceDC->SetPixel(run.TrailScreenX[j], run.TrailScreenY[j], 0);
            run.StarGalaxy[j] = frame.ChooseGalaxy();
            RecycleStar(ctx, run, static_cast<Long>(j), previewMode);
        } else if (run.StarAge[j] > trail && run.StarRetire[j] == 0) {
            // It stands still while its trail is erased, then is reborn STrail + 1 frames later.
            run.StarRetire[j] = static_cast<Integer>(trail + 1);
        }
    }
}

// Each type's comet and nova hue range moves up one degree whenever its accumulator passes 1.
void DriftHueRanges(EngineContext& ctx) {
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) {
        settings::GalaxyType& type = ctx.Tables.GalaxyTypes[static_cast<std::size_t>(t)];
        type.HueCycleAcc += type.HWC_Inc;
        if (!(type.HueCycleAcc > 1.0f)) continue;
        type.HueCycleAcc = 0;
        ++type.HueCycleStart;
        ++type.HueCycleEnd;
        if (type.HueCycleStart > 1080 && type.HueCycleEnd > 1080) {
            type.HueCycleStart = static_cast<Integer>(type.HueCycleStart - 1080);
            type.HueCycleEnd = static_cast<Integer>(type.HueCycleEnd - 1080);
        }
        BuildHueRamp(ctx.Colours.TypeHueWheels[static_cast<std::size_t>(t)], type.HueCycleStart,
                     type.HueCycleEnd);
    }
}

}  // namespace

Long RetirementCount(RandomSource& rng, Integer rate) {
    const Long r = rate < 0 ? 0 : rate;
    // The product in double: rounded to single, a draw just below (r mod 100) / 100 can land on
    // r mod 100 and lose its chance.
    return r / 100 + (static_cast<double>(rng.Next()) * 100.0 < r % 100 ? 1 : 0);
}

void AnimateStarFrame(EngineContext& ctx, RunState& run, const FrameStepArgs& args) {
    Single blend = 0;
    const Integer rate =
        TourStageNewFreq(ctx.Tables, ctx.Universe, run.GalaxyTypeIndex, blend, args.VisitIndex, args.CtrlStep,
                         args.StepT, args.Touring, args.PreviewMode);
    StarFrame frame(ctx, run, args, blend);
    const bool trailMode = run.Sizes.STrail > 1;
    WithSurface(ctx.Display.SurfaceDC, [&](auto surface) {
        if (trailMode)
            frame.TrailStars(surface);
        else
            frame.SinglePixelStars(surface);
    });

    MoveComets(ctx, run, args);
    if (trailMode) run.TrailCursor = static_cast<Integer>((run.TrailCursor + 1) % run.Sizes.STrail);
    RetireStars(ctx, run, frame, rate, args.PreviewMode);
    DriftHueRanges(ctx);
    // The stars' hue step is owed to the next frame step, which takes it star by star as it draws
    // them, instead of a second walk over the stars here.
    run.OwedHueSteps = GatherHueSteps(ctx.Tables, ctx.Colours);
    run.HueStepOwed = true;
}

}  // namespace orv::engine
