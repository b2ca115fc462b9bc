#include "ui/dialogs/backdrop.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "../support/ui_test_session.h"

namespace orv::ui::dialogs {
namespace {

constexpr BackdropColour kMarker = Rgb(1, 2, 3);

BackdropColour PixelAt(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return Rgb(qRed(p), qGreen(p), qBlue(p));
}

QImage MarkedImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(1, 2, 3));
    return image;
}

TEST(GradientStepColourTest, ChannelsFollowTheirRoundingRules) {
    struct Case {
        BackdropColour from, to;
        int i, n;
        BackdropColour expected;
    };
    const Case cases[] = {
        {Rgb(0, 32, 128), Rgb(128, 0, 0), 0, 32, Rgb(0, 32, 128)},
        {Rgb(0, 32, 128), Rgb(128, 0, 0), 1, 32, Rgb(4, 31, 124)},
        {Rgb(0, 32, 128), Rgb(128, 0, 0), 31, 32, Rgb(124, 1, 4)},
        // Red rounds 127.5 to the even 128; green and blue keep the integer part.
        {Rgb(0, 0, 0), Rgb(255, 255, 255), 1, 2, Rgb(128, 127, 127)},
        {Rgb(200, 10, 70), Rgb(200, 10, 70), 5, 9, Rgb(200, 10, 70)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GradientStepColour(c.from, c.to, c.i, c.n), c.expected) << c.i << "/" << c.n;
}

// The dialogs' backdrop on a small window at 15 twips per pixel: the ring a pixel lies in gives
// its colour, step i being (4 i, 32 - i, 128 - 4 i), counted from the farthest corner inward.
TEST(DialogBackdropTest, RingsShadeFromTheFarCornerToTheCentrePoint) {
    QImage image = MarkedImage(128, 96);
    PaintDialogBackdrop(image, {15, 15});

    const double cx = 56, cy = 44;  // (840, 660) twips
    const double radius = std::hypot(128 - cx, 96 - cy);
    int checked = 0;
    for (int y = 5; y < 96 - 5; y += 3) {
        for (int x = 5; x < 128 - 5; x += 3) {
            const double rings = std::hypot(x + 0.5 - cx, y + 0.5 - cy) * 32 / radius;
            const double fraction = rings - std::floor(rings);
            if (fraction < 0.3 || fraction > 0.7) continue;  // too near a ring's edge to be sure
            const int step = 31 - static_cast<int>(std::floor(rings));
            ASSERT_EQ(PixelAt(image, x, y), Rgb(4 * step, 32 - step, 128 - 4 * step)) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 300);
    EXPECT_EQ(PixelAt(image, 56, 44), Rgb(124, 1, 4));
}

// Every pixel of the outer five on each side belongs to the band of its nearest edge; on the
// diagonals the band drawn later in a step wins: top over left, right over top, bottom over right
// and over left.
TEST(DialogBorderTest, OuterFivePixelsAreTheBandOfTheNearestEdge) {
    const BackdropColour left = Rgb(96, 64, 255), top = Rgb(255, 32, 128);
    const BackdropColour right = Rgb(64, 128, 192), bottom = Rgb(64, 160, 160);
    for (const QSize size : {QSize(24, 20), QSize(37, 11)}) {
        const int W = size.width(), H = size.height();
        QImage image = MarkedImage(W, H);
        {
            QPainter painter(&image);
            DrawDialogBorder(painter, W, H);
        }
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const int dl = x, dt = y, dr = W - 1 - x, db = H - 1 - y;
                const int nearest = std::min({dl, dt, dr, db});
                BackdropColour expected = kMarker;
                if (nearest <= 4) {
                    if (db == nearest)
                        expected = bottom;
                    else if (dr == nearest)
                        expected = right;
                    else if (dt == nearest)
                        expected = top;
                    else
                        expected = left;
                }
                ASSERT_EQ(PixelAt(image, x, y), expected) << W << "x" << H << " at " << x << "," << y;
            }
        }
    }
}

TEST(PaintGradientTest, StepsStylesAndCentresAsTheRoutineDefines) {
    const ScaleArea area{0, 0, 20 * 15.0, 10 * 15.0};
    const BackdropColour from = Rgb(0, 0, 0), to = Rgb(200, 100, 40);
    struct Case {
        int steps, style;
        double cx, cy;
        QPoint pixel;
        BackdropColour expected;
    };
    const Case cases[] = {
        {1, kHorizontalBands, 0, 0, {19, 9}, from},  // one band over the whole window
        {1, kDiscs, 150, 75, {0, 0}, from},          // one disc of the farthest corner's distance
        {0, kHorizontalBands, 0, 0, {3, 3}, kMarker},
        {4, 8, 0, 0, {3, 3}, kMarker},  // no such style
        {2, kHorizontalBands, 0, 0, {10, 1}, from},
        {2, kHorizontalBands, 0, 0, {10, 8}, Rgb(100, 50, 20)},
        {2, kVerticalBands, 0, 0, {18, 1}, Rgb(100, 50, 20)},
        {2, kBoxesToBottomRight, 0, 0, {2, 9}, from},
        {2, kBoxesToBottomRight, 0, 0, {15, 8}, Rgb(100, 50, 20)},
        {2, kCentredBoxes, 0, 0, {1, 1}, from},
        {2, kCentredBoxes, 0, 0, {10, 5}, Rgb(100, 50, 20)},
        // A centre far outside still measures to the farthest corner: the first disc covers all.
        {2, kDiscs, -30, 75, {0, 5}, Rgb(100, 50, 20)},
        {2, kDiscs, -30, 75, {19, 9}, from},
    };
    for (const Case& c : cases) {
        QImage image = MarkedImage(20, 10);
        QPainter painter(&image);
        painter.setBrush(Qt::green);
        PaintGradient(painter, area, from, to, c.steps, c.style, c.cx, c.cy);
        EXPECT_EQ(painter.brush().color(), QColor(Qt::green)) << "the painter's state comes back";
        painter.end();
        EXPECT_EQ(PixelAt(image, c.pixel.x(), c.pixel.y()), c.expected)
            << "style " << c.style << " steps " << c.steps << " at " << c.pixel.x() << "," << c.pixel.y();
    }
}

}  // namespace
}  // namespace orv::ui::dialogs
