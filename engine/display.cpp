/*
 * Fills the engine context's display, pacing and message state either from the stored settings or
 * from a preview's picture box, then derives the projection from the measured size through one
 * shared helper. Both set-up paths end by reseeding the random source, so each run or preview
 * starts a fresh sequence.
 */
#include "engine/display.h"

#include <cmath>

#include "settings/numeric.h"
#include "settings/whole_settings.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

// Centre and scale follow the surface size: half of it, rounded halves to even (801 gives 400).
void SetProjection(DisplayState& display, double zoom) {
    display.CenterX = settings::Nearest16(display.SurfaceWidth * 0.5);
    display.CenterY = settings::Nearest16(display.SurfaceHeight * 0.5);
    // The scale is the mean of the two centre coordinates times focal length and zoom: an 800 by
    // 600 surface with focal length 1.5 and zoom 1 gives (400 + 300) * 0.5 * 1.5 = 525.
    display.ProjectionScale = static_cast<Single>((display.CenterX + display.CenterY) * 0.5 *
                                                  static_cast<double>(display.ActiveFocalLength) * zoom);
}

}  // namespace

void InitDisplayParameters(EngineContext& ctx, const PixelSurface& surface, bool isPreview) {
    settings::Registry& reg = ctx.Settings;
    DisplayState& display = ctx.Display;
    MessageSettings& message = ctx.Message;

    namespace advanced = settings::advanced;
    ctx.Pacing.FrameDelay = settings::ReadAdvancedLong(reg, advanced::kTimeDelay);
    message.MessageFontName = settings::ReadAdvancedText(reg, advanced::kFontName);
    message.MessageFontSize = settings::ReadAdvancedIntInRange(reg, advanced::kFontSize);
    message.MessageFontHue = settings::ReadAdvancedIntInRange(reg, advanced::kFontHue);
    message.MessageText = settings::LockMessageText(settings::ReadAdvancedText(reg, advanced::kLockMessage));

    display.ActiveFocalLength = settings::ReadAdvancedSingleInRange(reg, advanced::kFocalLength);
    // An empty stored font name falls back to a fixed default, so the message still has a named
    // face.
    if (message.MessageFontName.empty()) message.MessageFontName = "MS Sans Serif";

    // The display-settings preview's picture box measures in twips. A twips-per-pixel of 0 would
    // divide by zero: the size then keeps its previous value.
    const double perPixelX = isPreview ? ctx.Shell.TwipsPerPixelX : 1;
    const double perPixelY = isPreview ? ctx.Shell.TwipsPerPixelY : 1;
    // A preview 12000 twips wide at 15 twips per pixel measures 800 pixels; outside a preview the
    // divisor is 1 and the scale width is taken as pixels.
    if (perPixelX > 0) display.SurfaceWidth = settings::Nearest16(surface.ScaleWidth() / perPixelX);
    if (perPixelY > 0) display.SurfaceHeight = settings::Nearest16(surface.ScaleHeight() / perPixelY);
    // This must follow the measuring, because the centre is derived from the width and height just
    // set.
    SetProjection(display, 1.0);

    ctx.Rng.ReseedFromClock();
}

void InitEditorPreviewDisplay(EngineContext& ctx, PixelSurface& pic, bool editorMode, Single zoom) {
    DisplayState& display = ctx.Display;
    display.SurfaceDC = &pic;
    display.SurfaceWidth = settings::Nearest16(pic.Width());
    display.SurfaceHeight = settings::Nearest16(pic.Height());
    PrepareDrawingSurface(pic);
    // SetProjection below reads ActiveFocalLength, so the editor override has to come before it.
    if (editorMode) {
        display.ActiveFocalLength = 1.0f;
        ctx.Pacing.FrameDelay = 32;
    }
    SetProjection(display, zoom);
    ctx.Rng.ReseedFromClock();
}

void BuildTrigTables(TrigTables& trig) {
    for (int i = 0; i < kTrigTableSize; ++i) {
        // Each angle is worked in double from the single-precision pi and rounded to single only
        // when stored.
        const double angle = i * static_cast<double>(kSinglePi) / 1000.0;
        trig.CosTable[i] = static_cast<Single>(std::cos(angle));
        trig.SinTable[i] = static_cast<Single>(std::sin(angle));
    }
}

void PrepareDrawingSurface(PixelSurface& surface) {
    surface.Clear();
}

}  // namespace orv::engine
