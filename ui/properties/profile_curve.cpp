#include "ui/properties/profile_curve.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "engine/standard_placement.h"
#include "settings/numeric.h"

namespace orv::ui::properties {

namespace {

// The engine gives every height a random sign; the curve shows its magnitude, so any fixed draw
// serves.
class FixedDraw final : public engine::RandomSource {
public:
    float Next() override { return 0.75f; }
    void ReseedFromClock() override {}
};

}  // namespace

std::vector<double> ProfileCurveYs(int profile, double width, double height) {
    std::vector<double> ys;
    if (!(width > 0)) return ys;
    const int n = static_cast<int>(settings::NearestValue(width));
    FixedDraw draw;
    const auto p = static_cast<settings::Integer>(std::clamp(profile, -1, 7));
    ys.reserve(static_cast<std::size_t>(n) + 1);
    for (int x = 0; x <= n; ++x) {
        // Rounding the width up can carry the last x past the rim, where the spherical and
        // hyperbolic profiles would take the square root of a negative number.
        const double r = std::min(x / width, 1.0);
        const double h = std::fabs(engine::ProfileHeight(draw, p, static_cast<float>(r), 1.0f, 1.0f));
        ys.push_back((1.0 - h) * height);
    }
    return ys;
}

void DrawProfileCurve(QImage& image, int profile) {
    image.fill(Qt::white);
    const std::vector<double> ys = ProfileCurveYs(profile, image.width(), image.height());
    if (ys.empty()) return;
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    // y = height is the bottom edge itself; the last pixel row shows it.
    const double bottom = image.height() - 1;
    QPointF pen(0, std::min(ys.front(), bottom));
    painter.drawPoint(pen);
    for (std::size_t x = 0; x < ys.size(); ++x) {
        const QPointF next(static_cast<double>(x), std::min(ys[x], bottom));
        painter.drawLine(pen, next);
        pen = next;
    }
}

}  // namespace orv::ui::properties
