/*
 * Paints the dialogs' backdrop: a gradient of flat shapes, each step drawn over the last, and then
 * a frame along the edges. PaintDialogBackdrop sets up a scale area in twips, and PaintGradient
 * asks GradientStepColour for each step's colour. PaintStep then turns the style into boxes, which
 * go through PixelMap::FillBox and CornerBox into pixels, or into a disc. Both painters save and
 * restore the painter, turn antialiasing off and use Source composition, so each pixel takes
 * exactly the colour of the last shape drawn over it.
 */
#include "ui/dialogs/backdrop.h"

#include <QColor>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "settings/numeric.h"
#include "settings/value_helpers.h"
#include "shell/forms/form_helpers.h"

namespace orv::ui::dialogs {
namespace {

// The box between two corner pixels, both included. (QRect::normalized drops a pixel at each end
// of a box given from its bottom-right corner.)
QRect CornerBox(int x1, int y1, int x2, int y2) {
    // Normalises the corners by hand: (10, 10, 5, 5) gives the box from (5, 5) to (10, 10), 6 by 6
    // pixels.
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

int Channel(BackdropColour colour, int shift) {
    // The shift picks a byte: 0 for red, 8 for green, 16 for blue.
    return static_cast<int>((colour >> shift) & 0xFFu);
}

// Maps scale units onto the device's pixels.
class PixelMap {
public:
    PixelMap(const ScaleArea& area, const QPaintDevice& device)
        : area_(area), perUnitX_(device.width() / area.width), perUnitY_(device.height() / area.height) {}

    double x(double units) const { return (units - area_.left) * perUnitX_; }
    double y(double units) const { return (units - area_.top) * perUnitY_; }
    double perUnitX() const { return perUnitX_; }
    double perUnitY() const { return perUnitY_; }

    // A filled box from one corner to the other, both corner pixels included.
    void FillBox(QPainter& painter, double x1, double y1, double x2, double y2, const QColor& colour) const {
        // Each corner is rounded to a pixel on its own, so neighbouring bands can share an edge
        // pixel, which the later step then overwrites.
        painter.fillRect(CornerBox(settings::Nearest32(x(x1)), settings::Nearest32(y(y1)),
                                   settings::Nearest32(x(x2)), settings::Nearest32(y(y2))),
                         colour);
    }

private:
    ScaleArea area_;
    double perUnitX_;
    double perUnitY_;
};

// The radius of the first disc: the distance from the centre to the farthest corner of the area,
// compared as single-precision values as the rest of the dialogs measure.
double FarthestCorner(const ScaleArea& a, double cx, double cy) {
    const std::array<std::array<double, 2>, 4> corners{{{a.left, a.top},
                                                        {a.left + a.width, a.top},
                                                        {a.left + a.width, a.top + a.height},
                                                        {a.left, a.top + a.height}}};
    settings::Single r = 0;
    for (const auto& [x, y] : corners)
        r = settings::MaxSingle(r, static_cast<settings::Single>(std::hypot(x - cx, y - cy)));
    return r;
}

void PaintStep(QPainter& painter, const PixelMap& map, const ScaleArea& a, int style, int i, int n,
               const QColor& colour, double cx, double cy, double radius) {
    const double L = a.left, T = a.top, W = a.width, H = a.height;
    switch (style) {
        case kHorizontalBands:
            // Slice i of n: with H = 4500 and n = 32, step 0 covers T to T + 140.625.
            map.FillBox(painter, L, T + H * i / n, L + W, T + H * (i + 1) / n, colour);
            break;
        case kVerticalBands:
            map.FillBox(painter, L + W * i / n, T, L + W * (i + 1) / n, T + H, colour);
            break;
        case kCentredBoxes:
            // Inset by i / (2n) of the width and height on every side: step 0 fills the area, and
            // each later box is symmetric about the middle.
            map.FillBox(painter, L + W * i / (2.0 * n), T + H * i / (2.0 * n), L + W * (n - i / 2.0) / n,
                        T + H * (n - i / 2.0) / n, colour);
            break;
        case kBoxesToBottomRight:
            map.FillBox(painter, L + W * i / n, T + H * i / n, L + W, T + H, colour);
            break;
        case kBoxesToBottomLeft:
            // The corners may be given in any order, because CornerBox normalises them.
            map.FillBox(painter, L + W * (n - i) / n, T + H * i / n, L, T + H, colour);
            break;
        case kBoxesToTopLeft:
            map.FillBox(painter, L + W * (n - i) / n, T + H * (n - i) / n, L, T, colour);
            break;
        case kBoxesToTopRight:
            map.FillBox(painter, L + W * i / n, T + H * (n - i) / n, L + W, T, colour);
            break;
        case kDiscs: {
            // The radius falls linearly from the farthest-corner distance to radius / n at the
            // last step, so it never reaches zero.
            const double r = (n - i) * radius / n;
            // A pen of width 0 draws a one-pixel outline in the fill colour, so the disc has no
            // rim of another colour.
            painter.setPen(QPen(colour, 0));
            painter.setBrush(colour);
            // Each radius is scaled by its own axis, so the disc is an ellipse in pixels when the
            // twips per pixel differ between x and y.
            painter.drawEllipse(QPointF(map.x(cx), map.y(cy)), r * map.perUnitX(), r * map.perUnitY());
            break;
        }
        default:
            break;
    }
}

}  // namespace

BackdropColour GradientStepColour(BackdropColour from, BackdropColour to, int i, int n) {
    // n of 0 or less returns from, so nothing divides by zero below.
    if (n <= 0) return from;
    auto value = [&](int shift) {
        const double f = Channel(from, shift);
        const double t = Channel(to, shift);
        return f + (t - f) * i / n;
    };
    const double red = settings::NearestValue(value(0));
    // Rounds at 1/256 and then truncates. A value of 2.999 gives 767.744, rounded to 768, which is
    // 3.0 and so 3. A value of 2.5 gives 640, which is 2.5 and so 2.
    const double green = std::trunc(settings::NearestValue(256.0 * value(8)) / 256.0);
    const double blue = std::trunc(settings::NearestValue(65536.0 * value(16)) / 65536.0);
    return Rgb(static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue));
}

void PaintGradient(QPainter& painter, const ScaleArea& area, BackdropColour colourFrom,
                   BackdropColour colourTo, int steps, int style, double centreX, double centreY) {
    const QPaintDevice* device = painter.device();
    // !(x > 0) also rejects a NaN width or height.
    if (device == nullptr || !(area.width > 0) || !(area.height > 0)) return;
    const PixelMap map(area, *device);
    const double radius = style == kDiscs ? FarthestCorner(area, centreX, centreY) : 0;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Source replaces the destination pixels outright instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // With fewer than one step the loop never runs.
    for (int i = 0; i < steps; ++i)
        PaintStep(painter, map, area, style, i, steps,
                  shell::forms::ToQColor(GradientStepColour(colourFrom, colourTo, i, steps)), centreX,
                  centreY, radius);
    painter.restore();
}

void DrawDialogBorder(QPainter& painter, int widthPixels, int heightPixels) {
    const int W = widthPixels, H = heightPixels;
    const QColor left = shell::forms::ToQColor(Rgb(96, 64, 255));
    const QColor top = shell::forms::ToQColor(Rgb(255, 32, 128));
    const QColor right = shell::forms::ToQColor(Rgb(64, 128, 192));
    const QColor bottom = shell::forms::ToQColor(Rgb(64, 160, 160));
    auto box = [&painter](int x1, int y1, int x2, int y2, const QColor& colour) {
        painter.fillRect(CornerBox(x1, y1, x2, y2), colour);
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Each step's boxes lie one pixel deeper and one pixel shorter at each end than the last, so
    // the bands' ends step inward along the diagonals; in each step the later box wins where two
    // touch.
    for (int i = 0; i <= 4; ++i) {
        // Left band at step 0: columns -3 to 0, with only column 0 on the device, and rows 0 to H
        // - 1. At step 4 it covers columns 1 to 4 and rows 4 to H - 5.
        box(i - 3, H - (i + 1), i, i, left);
        box(i, i - 3, W - (i + 1), i, top);
        // Right band: columns W - (i + 1) to W + 2 - i, so at step 0 only column W - 1 falls on
        // the device.
        box(W - (i + 1), i, W - (i - 2), H - (i + 1), right);
        box(W - (i + 1), H - (i + 1), i, H - (i - 2), bottom);
    }
    painter.restore();
}

void PaintDialogBackdrop(QImage& image, shell::forms::TwipsPerPixel twips) {
    if (image.isNull()) return;
    QPainter painter(&image);
    // The twips per pixel below 1 count as 1, as everywhere in the forms layer.
    const double perPixelX = twips.x < 1 ? 1 : twips.x;
    const double perPixelY = twips.y < 1 ? 1 : twips.y;
    // The area is the image's pixel size times twips per pixel, so the disc centre (840, 660)
    // lands on the same design point at any screen scale.
    const ScaleArea area{0, 0, image.width() * perPixelX, image.height() * perPixelY};
    PaintGradient(painter, area, Rgb(0, 32, 128), Rgb(128, 0, 0), 32, kDiscs, 840, 660);
    // The frame is drawn after the gradient, so it lies over the discs' edges.
    DrawDialogBorder(painter, image.width(), image.height());
}

}  // namespace orv::ui::dialogs
