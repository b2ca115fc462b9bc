/*
 * Keeps a window's state and rectangle in a section of the settings and puts them back.
 * SaveWindowState writes the state first, then turns the rectangle into twip text with
 * PlacementText. RestoreWindowState reads the state and applies it. For a normal window it then
 * reads the size, decodes it with PlacementRect and runs it through KeepOnScreen against every
 * screen's usable area before moving and resizing the window. CenterForm handles a missing or
 * unknown state.
 */
#include "shell/forms/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "settings/general_rows.h"
#include "settings/number_reader.h"
#include "settings/number_text.h"
#include "settings/numeric.h"
#include "settings/registry.h"

namespace orv::shell::forms {
namespace {

// These match the "0" and "2" strings SaveWindowState writes; RestoreWindowState compares the
// stored integer against them.
constexpr Integer kStateNormal = 0;
constexpr Integer kStateMaximised = 2;
// Four fields of five characters make the twenty-character "WindowSize" text.
constexpr int kFieldWidth = 5;
constexpr int kFieldCount = 4;
// How much of a window must lie on a screen for the user to see it and take hold of it.
constexpr int kMinVisiblePixels = 48;

// These states give a window a size of its own: RestoreWindowState clears them before applying the
// stored state, and CenterForm leaves such a window alone.
constexpr Qt::WindowStates kSizeStates = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// The product is taken in 64 bits so a large pixel count times twips cannot overflow. Clamping
// keeps "%05d" at five digits: -5 pixels at 15 twips gives -75, which is stored as 0.
int clampTwips(std::int64_t twips) {
    return static_cast<int>(std::clamp<std::int64_t>(twips, 0, kMaxPlacementTwips));
}

// Every screen's usable area, the primary screen first.
QList<QRect> screenAreas() {
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) areas.append(primary->availableGeometry());
    // The primary screen is already first, so it is skipped here rather than listed twice.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary) areas.append(screen->availableGeometry());
    return areas;
}

std::int64_t overlapArea(const QRect& a, const QRect& b) {
    const QRect overlap = a.intersected(b);
    // The area is multiplied in 64 bits, since two large sides could exceed an int.
    return overlap.isEmpty() ? 0 : std::int64_t{overlap.width()} * overlap.height();
}

}  // namespace

bool IsSizable(const QWidget& window) {
    return window.minimumSize() != window.maximumSize();
}

std::string PlacementText(const QRect& frame, TwipsPerPixel twips) {
    const int fields[kFieldCount] = {
        clampTwips(std::int64_t{frame.x()} * twips.x),
        clampTwips(std::int64_t{frame.y()} * twips.y),
        clampTwips(std::int64_t{frame.width()} * twips.x),
        clampTwips(std::int64_t{frame.height()} * twips.y),
    };
    // One more byte than the twenty characters holds snprintf's terminator.
    char text[kFieldCount * kFieldWidth + 1];
    std::snprintf(text, sizeof text, "%05d%05d%05d%05d", fields[0], fields[1], fields[2], fields[3]);
    return text;
}

QRect PlacementRect(std::string_view text, TwipsPerPixel twips) {
    double fields[kFieldCount] = {};
    for (int i = 0; i < kFieldCount; ++i) {
        const std::size_t start = static_cast<std::size_t>(i) * kFieldWidth;
        // A short text leaves the remaining fields at 0.
        if (start >= text.size()) break;
        const double value = settings::ReadLeadingNumber(text.substr(start, kFieldWidth));
        fields[i] = std::clamp(value, 0.0, double{kMaxPlacementTwips});
    }
    return QRect(twips.pixelsX(fields[0]), twips.pixelsY(fields[1]), twips.pixelsX(fields[2]),
                 twips.pixelsY(fields[3]));
}

QRect KeepOnScreen(const QRect& frame, const QList<QRect>& screens) {
    if (screens.isEmpty()) return frame;
    // The needed overlap is at most 48 pixels, but never more than the window itself: a 30×20
    // window must lie wholly on one screen.
    const int needWidth = std::min(kMinVisiblePixels, std::max(1, frame.width()));
    const int needHeight = std::min(kMinVisiblePixels, std::max(1, frame.height()));
    // Only a strictly larger overlap replaces the first screen, so ties keep the earlier one and
    // no overlap keeps the primary.
    const QRect* best = &screens.front();
    std::int64_t bestArea = 0;
    for (const QRect& screen : screens) {
        const QRect overlap = frame.intersected(screen);
        if (overlap.width() >= needWidth && overlap.height() >= needHeight) return frame;
        if (const std::int64_t area = overlapArea(frame, screen); area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    // Shrinks the frame to the chosen screen, then clamps its position inside it. On a screen
    // spanning 0..1919, an 800-wide frame at left 1500 moves to 1919−800+1 = 1120.
    QRect placed(frame.topLeft(), frame.size().boundedTo(best->size()));
    placed.moveLeft(std::clamp(placed.left(), best->left(), best->right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), best->top(), best->bottom() - placed.height() + 1));
    return placed;
}

void SaveWindowState(const QWidget& window, std::string_view section, settings::Registry& registry,
                     TwipsPerPixel twips) {
    // A window minimised from the maximised state still carries the maximised flag; it counts as
    // minimised, stored as "0".
    const bool minimised = window.isMinimized();
    registry.RegWriteString(section, settings::kWindowStateValue,
                            !minimised && window.isMaximized() ? "2" : "0");
    // A minimised window leaves the stored size as it was, so the last normal rectangle survives.
    if (minimised) return;
    registry.RegWriteString(section, settings::kWindowSizeValue,
                            PlacementText(QRect(window.pos(), window.size()), twips));
}

void RestoreWindowState(QWidget& window, std::string_view section, settings::Registry& registry,
                        TwipsPerPixel twips) {
    // Only the two states SaveWindowState writes are applied: anything else (a "1" would open the
    // window minimised, out of the user's sight) counts as nothing stored.
    const Integer state = registry.GetSettingInt(section, settings::kWindowStateValue, -1);
    // The default -1 stands for nothing stored and takes this branch too.
    if (state != kStateNormal && state != kStateMaximised) {
        CenterForm(window);
        return;
    }
    // Flags other than the size states, such as being active, are kept.
    const Qt::WindowStates kept = window.windowState() & ~kSizeStates;
    window.setWindowState(state == kStateMaximised ? kept | Qt::WindowMaximized : kept);

    const std::string stored = registry.GetSettingString(section, settings::kWindowSizeValue, "");
    const std::string_view size = settings::TrimBlanks(stored);
    // A maximised window stops here, its rectangle untouched.
    if (size.empty() || state != kStateNormal) return;

    const bool sizable = IsSizable(window);
    QRect target = PlacementRect(size, twips);
    // A fixed-size window takes only the stored position.
    if (!sizable) target.setSize(window.size());
    target = KeepOnScreen(target, screenAreas());
    window.move(target.topLeft());
    if (sizable) window.resize(target.size());
}

void CenterForm(QWidget& window) {
    if (window.windowState() & kSizeStates) return;
    const QScreen* screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // Centring uses the outer frame size on the screen's full geometry: an 800-wide frame on a
    // 1920-wide screen lands at x + 560.
    const QSize size = window.frameGeometry().size();
    window.move(area.x() + settings::Nearest32((area.width() - size.width()) * 0.5),
                area.y() + settings::Nearest32((area.height() - size.height()) * 0.5));
}

}  // namespace orv::shell::forms
