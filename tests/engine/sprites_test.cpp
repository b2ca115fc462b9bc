#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/framebuffer.h"
#include "engine/projection.h"
#include "engine/pulsar_sprite.h"
#include "engine/star_sprites.h"

namespace orv::engine {
namespace {

// Counts the pixel calls a sprite makes, wherever they land.
class CountingSurface final : public PixelSurface {
public:
    void SetPixel(std::int32_t, std::int32_t, Colour) override { ++calls; }
    void Clear() override {}
    std::int32_t Width() const override { return 0; }
    std::int32_t Height() const override { return 0; }
    int calls = 0;
};

DisplayState DisplayOn(PixelSurface& surface, Integer cx, Integer cy) {
    DisplayState d;
    d.SurfaceDC = &surface;
    d.CenterX = cx;
    d.CenterY = cy;
    d.ProjectionScale = static_cast<Single>(cx + cy) * 0.5f;
    d.ActiveFocalLength = 1.0f;
    return d;
}

int LitPixels(const Framebuffer& fb) {
    int lit = 0;
    for (Colour c : fb.Pixels()) lit += c != 0;
    return lit;
}

TEST(FlashBurst, PatternGrowsWithTheRoundedSize) {
    // With focal length 1, depth 1 and frameLeft = frames the size s is the extent; R = nearest(32 s).
    struct Case {
        float thirtyTwoS;
        int pixels;
    };
    const Case cases[] = {{0.5f, 1},  {1.0f, 5},  {1.5f, 9},  {3.0f, 9},
                          {4.0f, 17}, {7.0f, 17}, {8.0f, 25}, {40.0f, 25}};
    for (const Case& c : cases) {
        CountingSurface counter;
        const DisplayState d = DisplayOn(counter, 50, 50);
        DrawFlashBurst(d, 50, 50, 1.0f, 8, 8, c.thirtyTwoS / 32.0f, 0xFFFFFF);
        EXPECT_EQ(counter.calls, c.pixels) << "32 s = " << c.thirtyTwoS;
    }
}

// Sizes and radii are formed in double and rounded once: rounded step by step in single precision
// they can land on a half and round the other way. Each case sits on such an edge.
TEST(SpriteRounding, SizesAndRadiiAreFormedInDouble) {
    // Flash of 3 frames left of 5: s = 0.18229166 * 3 / 5 lies just below 0.109375 = 3.5 / 32, so
    // R = 3 (9 pixels); rounded step by step s is 0.109375 and R = 4 (17 pixels).
    CountingSurface counter;
    const DisplayState c = DisplayOn(counter, 50, 50);
    DrawFlashBurst(c, 50, 50, 1.0f, 3, 5, 0.182291657f, 0xFFFFFF);
    EXPECT_EQ(counter.calls, 9);

    // Nova at its first frame, depth 1: s is the extent, and 11 * s lies just above 2.5, so the arm
    // set 11 reaches 3 pixels out (no other mark of the burst lands there); a product rounded to
    // single would be 2.5 and give 2.
    Framebuffer fb(21, 21);
    const DisplayState d = DisplayOn(fb, 10, 10);
    DrawNovaBurst(d, 0, 0, 1.0f, 30, 30, 0.227272734f, 0xFFFFFF);
    EXPECT_EQ(fb.Pixel(13, 10), 0xFFFFFFu);
    EXPECT_EQ(fb.Pixel(7, 10), 0xFFFFFFu);
    EXPECT_EQ(fb.Pixel(12, 10), 0u);
}

TEST(FlashBurst, NinePixelCrossAtExactPlaces) {
    Framebuffer fb(9, 9);
    const DisplayState d = DisplayOn(fb, 4, 4);
    DrawFlashBurst(d, 4, 4, 1.0f, 1, 1, 1.5f / 32.0f, 0x00FF00);  // R = 2, r(16) = nearest(0.75) = 1
    std::vector<std::pair<int, int>> expected = {{4, 4}, {3, 4}, {5, 4}, {4, 3}, {4, 5},
                                                 {2, 4}, {6, 4}, {4, 2}, {4, 6}};
    for (auto [x, y] : expected) EXPECT_EQ(fb.Pixel(x, y), 0x00FF00u) << x << "," << y;
    EXPECT_EQ(LitPixels(fb), 9);
}

TEST(FlashBurst, ShrinksLinearlyToItsLastFrame) {
    // First drawing s = 0.5 (R = 16); at frameLeft 1 of 8 the size is 0.0625 (R = 2, nine pixels).
    Framebuffer fb(101, 101);
    const DisplayState d = DisplayOn(fb, 50, 50);
    DrawFlashBurst(d, 50, 50, 1.0f, 1, 8, 0.5f, 0xFFFFFF);
    EXPECT_EQ(LitPixels(fb), 9);
    EXPECT_EQ(fb.Pixel(52, 50), 0xFFFFFFu);
}

TEST(NovaBurst, SizeThresholdAndNearLayers) {
    CountingSurface counter;
    const DisplayState d = DisplayOn(counter, 50, 50);
    // s = focal / depth * extent * 1 at the first frame: exactly 1/128 shows the centre only.
    DrawNovaBurst(d, 0, 0, 1.0f, 30, 30, 1.0f / 128.0f, 0xFFFFFF);
    EXPECT_EQ(counter.calls, 1);

    counter.calls = 0;
    DrawNovaBurst(d, 0, 0, 1.0f, 30, 30, 0.5f, 0xFFFFFF);
    EXPECT_EQ(counter.calls, 97);  // every layer in front of the camera

    // depth - 0.1 extent is not in front of the camera: both near layers go.
    counter.calls = 0;
    DrawNovaBurst(d, 0, 0, 0.05f, 30, 30, 0.5f, 0xFFFFFF);
    EXPECT_EQ(counter.calls, 97 - 20 - 12);
}

TEST(Pulsar, EachShapeAtFullSizeAndTiny) {
    CountingSurface counter;
    const DisplayState d = DisplayOn(counter, 50, 50);
    settings::GalaxyType type;
    type.PulsarDepthFactor = 0.1f;
    struct Case {
        Integer shape;
        int full;
        int tiny;
    };
    const Case cases[] = {{0, 97, 1}, {1, 33, 1}, {2, 65, 1}, {3, 58, 0}, {4, 94, 0}, {5, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        type.PulsarShape = c.shape;
        counter.calls = 0;
        DrawPulsar(d, 0, 0, 10.0f, 1.0f, type, 0xFFFFFF);
        EXPECT_EQ(counter.calls, c.full) << "shape " << c.shape;
        counter.calls = 0;
        DrawPulsar(d, 0, 0, 128.0f, 1.0f, type, 0xFFFFFF);  // s = 1/128
        EXPECT_EQ(counter.calls, c.tiny) << "shape " << c.shape;
    }
}

TEST(Pulsar, NearSideLayersDropOutFromTheOutermost) {
    CountingSurface counter;
    const DisplayState d = DisplayOn(counter, 50, 50);
    settings::GalaxyType type;
    type.PulsarShape = 1;  // "Axes": main 17 calls, +-0.25 layers 5 each, the others 1 each
    type.PulsarDepthFactor = 1.0f;
    // step = 1; depth 0.6: the near layers at 0.75 and 1 steps are behind the camera.
    DrawPulsar(d, 0, 0, 0.6f, 1.0f, type, 0xFFFFFF);
    EXPECT_EQ(counter.calls, 33 - 2);
}

// Sprites at awkward places: far off screen, straddling an edge, right at the camera plane, with
// huge extents. Drawn and then erased with the same arguments, each leaves the surface black.
TEST(Sprites, EveryDrawingIsErasedCompletely) {
    Framebuffer fb(64, 48);
    const DisplayState d = DisplayOn(fb, 32, 24);
    settings::GalaxyType type;
    const float depths[] = {0.00011f, 0.01f, 0.5f, 3.0f, 1e6f};
    const float positions[] = {0.0f, -1.0f, 2.5f, 1e30f, -std::numeric_limits<float>::infinity()};
    const float extents[] = {0.001f, 0.3f, 50.0f, 1e20f};
    for (float depth : depths)
        for (float p : positions)
            for (float extent : extents) {
                DrawNovaBurst(d, p, -p, depth, 7, 30, extent, 0xABCDEF);
                DrawNovaBurst(d, p, -p, depth, 7, 30, extent, 0);
                for (Integer shape = 0; shape <= 4; ++shape) {
                    type.PulsarShape = shape;
                    type.PulsarDepthFactor = 0.4f;
                    DrawPulsar(d, p, p, depth, extent, type, 0x123456);
                    DrawPulsar(d, p, p, depth, extent, type, 0);
                }
                Long sx = 0, sy = 0;
                if (ProjectPoint(d, p, p, depth, sx, sy)) {
                    DrawFlashBurst(d, sx, sy, depth, 3, 8, extent, 0x654321);
                    DrawFlashBurst(d, sx, sy, depth, 3, 8, extent, 0);
                }
                ASSERT_EQ(LitPixels(fb), 0) << depth << " " << p << " " << extent;
            }
}

TEST(Projection, DrawsOnlyRepresentablePointsInFront) {
    Framebuffer fb(8, 8);
    const DisplayState d = DisplayOn(fb, 4, 4);  // scale 4
    Long x = 7, y = 7;
    EXPECT_FALSE(ProjectPoint(d, 1, 1, 0.0001f, x, y));
    EXPECT_TRUE(ProjectPoint(d, 0.5f, -0.5f, std::nextafter(0.0001f, 1.0f), x, y));
    EXPECT_FALSE(ProjectPoint(d, 1e30f, 0, 1.0f, x, y));
    EXPECT_FALSE(ProjectPoint(d, std::nanf(""), 0, 1.0f, x, y));
    EXPECT_FALSE(ProjectPoint(d, 0, 0, std::nanf(""), x, y));
    ASSERT_TRUE(ProjectPoint(d, 0.375f, 0.625f, 1.0f, x, y));  // 5.5 and 6.5: halves go to even
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 6);
    ASSERT_TRUE(ProjectPoint(d, -0.375f, -1.125f, 1.0f, x, y));  // 2.5 and -0.5
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 0);
}

// The rule is worked in double on the point as the caller has it. In single steps the first point
// lands at 7 instead of on the half 7.5, and the second, a sum, is rounded to 0.125 before it is
// projected and lands on the half 4.5 instead of just above it.
TEST(Projection, WorkedInDoubleOnTheUnroundedPoint) {
    Framebuffer fb(64, 48);
    DisplayState d = DisplayOn(fb, 32, 24);
    d.ProjectionScale = 28;
    Long x = 0, y = 0;
    ASSERT_TRUE(ProjectPoint(d, -0.7109375f, 0, 0.8125f, x, y));  // 7.5: halves go to even
    EXPECT_EQ(x, 8);
    d = DisplayOn(fb, 4, 4);  // scale 4
    ASSERT_TRUE(ProjectPoint(d, 0.125 + 0x1p-40, 0, 1.0f, x, y));
    EXPECT_EQ(x, 5);
}

}  // namespace
}  // namespace orv::engine
