#include "shell/message_area.h"

#include "settings/numeric.h"
#include "settings/value_helpers.h"

namespace orv::shell {

void SetupMessageArea(engine::EngineContext& ctx, MessageBoxView& box, bool surfaceIsWindow) {
    const engine::PixelSurface* surface = ctx.Display.DisplaySurface;
    if (surface == nullptr || !surfaceIsWindow) return;
    const engine::MessageSettings& m = ctx.Message;
    if (m.MessageText.empty()) return;
    box.ClearBox();
    box.SetBoxFont(m.MessageFontName, m.MessageFontSize);
    box.SetTextColour(static_cast<engine::Colour>(settings::HueToRgb(m.MessageFontHue, 55, 100, 100, 100)));
    const int width = box.TextWidth(m.MessageText);
    const int height = box.TextHeight(m.MessageText);
    const int left = settings::Nearest32((surface->Width() - width) * 0.5);
    box.Place(left, kMessageTop, width, height);
    box.PrintText(m.MessageText);
}

void ClearDisplay(engine::EngineContext& ctx) {
    if (ctx.Display.DisplaySurface) ctx.Display.DisplaySurface->Clear();
}

}  // namespace orv::shell
