#include "shell/message_area.h"

#include <algorithm>

#include "settings/numeric.h"
#include "settings/value_helpers.h"

namespace orv::shell {

std::vector<std::string_view> MessageLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find_first_of("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return lines;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

void SetupMessageArea(engine::EngineContext& ctx, MessageBoxView& box, bool surfaceIsWindow) {
    const engine::PixelSurface* surface = ctx.Display.DisplaySurface;
    if (surface == nullptr || !surfaceIsWindow) return;
    const engine::MessageSettings& m = ctx.Message;
    if (m.MessageText.empty()) return;
    box.ClearBox();
    box.SetBoxFont(m.MessageFontName, m.MessageFontSize);
    box.SetTextColour(static_cast<engine::Colour>(settings::HueToRgb(m.MessageFontHue, 55, 100, 100, 100)));
    // The box is as wide as the widest line and as high as all the lines.
    const std::vector<std::string_view> lines = MessageLines(m.MessageText);
    int width = 0;
    int height = 0;
    for (std::string_view line : lines) {
        width = std::max(width, box.TextWidth(line));
        height += box.TextHeight(line);
    }
    int left = settings::Nearest32((surface->Width() - width) * 0.5);
    // One line wider than the surface is centred and cut at both sides. Among several, the block
    // keeps to the surface instead, with the lines at its left edge, so that every line that fits
    // shows whole and only a wider one is cut, at the right.
    if (lines.size() > 1 && width > surface->Width()) {
        left = 0;
        width = std::max(surface->Width(), 0);
    }
    box.Place(left, kMessageTop, width, height);
    int top = 0;
    for (std::string_view line : lines) {
        box.PrintLine(line, top);
        top += box.TextHeight(line);
    }
}

void ClearDisplay(engine::EngineContext& ctx) {
    if (ctx.Display.DisplaySurface) ctx.Display.DisplaySurface->Clear();
}

}  // namespace orv::shell
