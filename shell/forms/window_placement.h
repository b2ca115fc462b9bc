// Where a window was left: its state and rectangle kept in a section of the user's settings
// ("General" for the program window, "General\Main", "General\Levels" and so on for the others, each
// named in settings/general_rows.h), and the centring of a window that has nothing stored.
//
// Stored values: "WindowState" is "2" for a maximised window and "0" otherwise; "WindowSize" is
// four zero-padded five-digit fields, left, top, width and height in twips (01200009000960007200
// is a window at 1200, 900, 9600 wide and 7200 high). Left and top are the window frame's outer
// corner (what QWidget::move places); width and height are the inside (what QWidget::resize sets),
// so that a save and a restore leave a window exactly where it was, without growing by its frame.
#pragma once

#include <QList>
#include <QRect>
#include <string>
#include <string_view>

#include "shell/forms/form.h"

class QWidget;

namespace orv::settings {
class Registry;
}

namespace orv::shell::forms {

// The largest twip value a five-digit field holds.
inline constexpr int kMaxPlacementTwips = 99999;

// Writes "WindowState" and, unless the window is minimised, "WindowSize". A coordinate that does
// not fit a field (negative, or 100000 twips and more on a wide desktop) is clamped to 0..99999
// so that the fields keep their positions.
void SaveWindowState(const QWidget& window, std::string_view section, settings::Registry& registry,
                     TwipsPerPixel twips);

// Applies a stored placement. Nothing stored, or a state other than the "0" and "2" that
// SaveWindowState writes, centres the window and goes no further. State 2 maximises it and leaves
// its rectangle alone. State 0 makes it normal and, when a "WindowSize" is stored, moves it there
// (a sizable window also takes the stored size, a fixed-size one keeps its own); a rectangle that
// would leave the window off every screen is brought back onto one.
void RestoreWindowState(QWidget& window, std::string_view section, settings::Registry& registry,
                        TwipsPerPixel twips);

// Centres a normal window on its screen, keeping its size; a maximised, minimised or full-screen
// window is left alone.
void CenterForm(QWidget& window);

// A sizable window is one whose size the user can change (its minimum and maximum differ).
bool IsSizable(const QWidget& window);

// The "WindowSize" text of a rectangle in pixels, and the rectangle back from a text, fields read
// as numbers of their five characters (characters beyond the end of a short text read 0) and
// clamped to 0..99999 twips.
std::string PlacementText(const QRect& frame, TwipsPerPixel twips);
QRect PlacementRect(std::string_view text, TwipsPerPixel twips);

// The rectangle itself when a part of it at least 48 pixels wide and high (the whole window when
// smaller) lies on one of the screen areas; otherwise it is moved onto the screen it overlaps most
// (the first one, the primary screen, when it overlaps none), shrunk to that screen when larger.
// Without screens the rectangle is returned as it is.
QRect KeepOnScreen(const QRect& frame, const QList<QRect>& screens);

}  // namespace orv::shell::forms
