// The user's on-screen message: a short text shown centred near the top of the program window and
// of the full-screen saver, in its own box above the animation, which never draws into the box.
#pragma once

#include <string_view>
#include <vector>

#include "engine/context.h"

namespace orv::shell {

// The message box of a host window, in the pixels of the window's frame.
class MessageBoxView {
public:
    virtual ~MessageBoxView() = default;
    virtual void ClearBox() = 0;
    virtual void SetBoxFont(std::string_view name, int pointSize) = 0;
    // A colour in the engine's layout (red in the lowest byte).
    virtual void SetTextColour(engine::Colour colour) = 0;
    // The extent of one line of text in the box's current font.
    virtual int TextWidth(std::string_view text) const = 0;
    virtual int TextHeight(std::string_view text) const = 0;
    virtual void Place(int left, int top, int width, int height) = 0;
    // Prints one line of the text at the box's left edge, `top` pixels below the box's top edge.
    virtual void PrintLine(std::string_view line, int top) = 0;
};

// The pixels between the message and the top edge.
inline constexpr int kMessageTop = 5;

// The lines of a message: a line break is CR LF, LF or CR. A text without one is one line.
std::vector<std::string_view> MessageLines(std::string_view text);

// Fills the box from the message settings that InitDisplayParameters loaded, centred across the
// display surface's width: the box is as wide as the widest line and as high as all the lines, and
// each line is printed at its left edge below the one before. Nothing happens unless the host draws
// on a window (`surfaceIsWindow`) that is the display surface, and nothing when the message is
// empty. A message of one line wider than the surface gets a negative left edge and is cut off at
// both sides; a block of several lines wider than the surface is kept to it (left edge 0, as wide
// as the surface), so that no line that fits leaves the surface and a wider one is cut at the right.
void SetupMessageArea(engine::EngineContext& ctx, MessageBoxView& box, bool surfaceIsWindow);

// Clears the whole display surface to black; the message box keeps its contents.
void ClearDisplay(engine::EngineContext& ctx);

}  // namespace orv::shell
