#include "engine/ambient_stars.h"

#include "engine/colour_tables.h"
#include "engine/framebuffer.h"
#include "engine/projection.h"
#include "engine/star_sprites.h"
#include "engine/style_placement.h"
#include "settings/numeric.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

// Colour ages from here on are drawn in the ramp's last step, black.
constexpr Single kVisibleColourAge = 80.0f;

}  // namespace

void UpdateAmbientStars(EngineContext& ctx, RunState& run, Single cameraX, Single cameraY, Single cameraZ,
                        Single universeSize, Single expandScale, AmbientPhase phase, Integer profileType) {
    const std::size_t count = run.AmX.size();
    if (count == 0) return;
    const UniverseSettings& u = ctx.Universe;
    const DisplayState& display = ctx.Display;
    PixelSurface* const surface = display.SurfaceDC;
    const Integer frames = run.Sizes.AmFrames;
    const bool creation = phase == AmbientPhase::CreationPhase;
    // With no expansion the universe has no size yet: a reborn star then stays where it is placed.
    const Single driftSpeed = creation && universeSize != 0 ? expandScale / universeSize : 0.0f;
    const HueRamp& hues = ctx.Colours.UniverseHueWheel;

    // The pixels go through the framebuffer's view where there is one; the flashes take their own.
    WithSurface(surface, [&](auto view) {
        for (std::size_t a = 0; a < count; ++a) {
            // Clear the last drawing: a pixel, or the flash sprite as it was drawn.
            if (run.AmFlashLeft[a] == 0) {
                view.SetPixel(run.AmScreenX[a], run.AmScreenY[a], 0);
                run.AmColourAge[a] += u.AmCAge;
            } else {
                if (IsDrawableDepth(run.AmDepth[a]))
                    DrawFlashBurst(display, run.AmScreenX[a], run.AmScreenY[a], run.AmDepth[a],
                                   run.AmFlashLeft[a], frames, u.AmMaxExt, 0);
                --run.AmFlashLeft[a];
            }

            const bool lives = ctx.Rng.Next() < u.AmPers || run.AmFlashLeft[a] > 0;
            if (!lives) {
                PlaceStarByStyle(ctx, run, run.AmX[a], run.AmY[a], run.AmZ[a], run.AmVX[a], run.AmVY[a],
                                 run.AmVZ[a], profileType, universeSize, driftSpeed,
                                 creation ? PlacementMode::Drift : PlacementMode::Rest);
                run.AmFlashLeft[a] = frames;
                run.AmColourAge[a] = 0;
                continue;
            }

            if (creation) {
                run.AmX[a] += run.AmVX[a];
                run.AmY[a] += run.AmVY[a];
                run.AmZ[a] += run.AmVZ[a];
            }
            // The star is projected and sized at the depth it keeps for the next frame's erase (one
            // difference, rounded once); its place across the view is projected as worked, in double.
            const Single depth = run.AmZ[a] - cameraZ;
            Long sx = 0, sy = 0;
            const bool shown = ProjectPoint(display, static_cast<double>(run.AmX[a]) - cameraX,
                                            static_cast<double>(run.AmY[a]) - cameraY, depth, sx, sy);
            // The stored depth tells the next frame whether there is a flash to erase.
            run.AmDepth[a] = shown ? depth : 0.0f;
            if (!shown) continue;
            run.AmScreenX[a] = sx;
            run.AmScreenY[a] = sy;
            if (run.AmFlashLeft[a] == 0) {
                if (run.AmColourAge[a] < kVisibleColourAge && surface != nullptr) {
                    const Long step = settings::Nearest32(static_cast<double>(run.AmColourAge[a]));
                    if (step >= 0 && static_cast<std::size_t>(step) < hues.size())
                        view.SetPixel(sx, sy, hues[static_cast<std::size_t>(step)]);
                }
            } else {
                const Long rampIndex = static_cast<Long>(frames) - run.AmFlashLeft[a];
                const Colour c =
                    rampIndex >= 0 && static_cast<std::size_t>(rampIndex) < run.AmFlashRamp.size()
                        ? run.AmFlashRamp[static_cast<std::size_t>(rampIndex)]
                        : Colour{0};
                DrawFlashBurst(display, sx, sy, depth, run.AmFlashLeft[a], frames, u.AmMaxExt, c);
            }
        }
    });
}

}  // namespace orv::engine
