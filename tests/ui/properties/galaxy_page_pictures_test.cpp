// The page's pictures: the profile curve, the colour swatches and the hue range bar.
#include <QImage>
#include <cmath>

#include "galaxy_page_fixture.h"
#include "ui/properties/hue_bars.h"
#include "ui/properties/profile_curve.h"

namespace orv::ui::properties::testing {
namespace {

// The curve of every profile stays inside the box and meets its edges where the profile says:
// a width that rounds up takes the rim as its last point instead of a point beyond it.
TEST(ProfileCurve, EveryProfileStaysInsideTheBoxUpToTheRim) {
    struct Case {
        int profile;
        double core;  // height at the core, 1 = top edge
        double rim;   // height at the rim
    };
    for (const double width : {44.0, 44.6, 45.5, 1.0}) {
        for (const Case& c : {Case{0, 1, 0}, Case{1, 1, 0}, Case{2, 1, 0}, Case{3, 1, 0}, Case{4, 1, 0},
                              Case{5, 0, 1}, Case{6, 0, 1}}) {
            SCOPED_TRACE("profile " + std::to_string(c.profile) + " width " + std::to_string(width));
            const double height = 21;
            const std::vector<double> ys = ProfileCurveYs(c.profile, width, height);
            ASSERT_EQ(ys.size(), static_cast<std::size_t>(std::nearbyint(width)) + 1);
            for (double y : ys) {
                EXPECT_FALSE(std::isnan(y));
                EXPECT_GE(y, -1e-4);
                EXPECT_LE(y, height + 1e-4);
            }
            EXPECT_NEAR(ys.front(), (1 - c.core) * height, 1e-3);
            EXPECT_NEAR(ys.back(), (1 - c.rim) * height, 0.05 * height);
        }
    }
    // Conical is the straight diagonal, spherical the quarter circle.
    const auto cone = ProfileCurveYs(3, 40, 20);
    EXPECT_NEAR(cone[10], 5, 1e-4);
    const auto sphere = ProfileCurveYs(2, 40, 20);
    EXPECT_NEAR(sphere[20], (1 - std::sqrt(0.75)) * 20, 1e-4);
    // No selection: a line along the bottom edge; no width: nothing.
    for (double y : ProfileCurveYs(-1, 40, 20)) EXPECT_EQ(y, 20);
    EXPECT_TRUE(ProfileCurveYs(2, 0, 20).empty());
}

TEST(ProfileCurve, DrawsBlackOnWhite) {
    QImage image(45, 21, QImage::Format_RGB32);
    DrawProfileCurve(image, 3);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(44, 20), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(44, 0), QColor(Qt::white));
}

TEST(HueBars, SwatchesAndBar) {
    EXPECT_EQ(PixHueSwatchColour(0, "50"), 127);
    EXPECT_EQ(PixHueSwatchColour(2, "250"), 255 << 16);
    EXPECT_EQ(PixHueSwatchColour(3, "100"), 0xFFFFFF);
    EXPECT_EQ(PixHueSwatchColour(1, ""), 0);
    EXPECT_EQ(HueStartSwatchColour("0"), 255 + 55 * 256 + 55 * 65536);
    EXPECT_EQ(HueStartSwatchColour("120"), 55 + 255 * 256 + 55 * 65536);
    EXPECT_EQ(HueStartSwatchColour("400"), 0);
    EXPECT_EQ(HueRangeBarColours("", ""), HueRangeBarColours("0", "0"));
    const auto black = HueRangeBarColours("99999", "0");
    for (auto colour : black) EXPECT_EQ(colour, 0);

    QImage image(123, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    DrawHueRangeBar("0", "0", image);
    for (int x = 0; x < image.width(); ++x) EXPECT_NE(image.pixelColor(x, 5), QColor(Qt::blue)) << x;
}

class GalaxyPagePicturesTest : public GalaxyPageTest {};

TEST_F(GalaxyPagePicturesTest, BoxesRedrawTheirPictures) {
    page.SetGalaxyText(95, "120");
    auto* swatch = control<PagePicture>("picGalHue");
    EXPECT_EQ(swatch->image().pixelColor(1, 1), QColor(55, 255, 55));
    control<shell::forms::TextBox>("txtPixHue", 0)->setText("50");
    EXPECT_EQ(control<PagePicture>("picPixHue", 0)->image().pixelColor(1, 1), QColor(127, 0, 0));
}

}  // namespace
}  // namespace orv::ui::properties::testing
