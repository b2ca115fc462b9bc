/*
 * Checks how InitDisplayParameters reads the display and message settings and measures the
 * surface, how InitEditorPreviewDisplay prepares a picture, which areas Framebuffer::TakeChanges
 * reports, and the trig tables. Each EngineTest starts from an empty in-memory store, so a stored
 * value is written with rig.Set before the init call and read back from ctx. Expected projection
 * scales follow (CenterX + CenterY) * 0.5 * focal length: an 800 x 600 frame has centres 400 and
 * 300.
 */
#include "engine/display.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/framebuffer.h"
#include "engine_fixture.h"

namespace orv::engine {
namespace {

// A picture box measured in twips, as the display settings' preview host gives it.
class TwipsSurface final : public PixelSurface {
public:
    // Width and Height report zero and drawing does nothing, so any size measured from this
    // surface has to come from its twips scale.
    TwipsSurface(double twipsWide, double twipsHigh) : w_(twipsWide), h_(twipsHigh) {}
    void SetPixel(std::int32_t, std::int32_t, Colour) override {}
    void Clear() override {}
    std::int32_t Width() const override { return 0; }
    std::int32_t Height() const override { return 0; }
    double ScaleWidth() const override { return w_; }
    double ScaleHeight() const override { return h_; }

private:
    double w_, h_;
};

using InitDisplayParametersTest = EngineTest;

TEST_F(InitDisplayParametersTest, FocalLengthIsClampedAndFallsBackToItsDefault) {
    struct Case {
        const char* stored;
        float focal;
    };
    // 0 is raised to 0.01, 25 is lowered to 10, text that is not a number falls back to 1, and 2.5
    // is kept.
    for (const Case& c : {Case{"0", 0.01f}, Case{"25", 10.0f}, Case{"abc", 1.0f}, Case{"2.5", 2.5f}}) {
        rig.Set("Advanced", "FocalLength", c.stored);
        Framebuffer fb(800, 600);
        InitDisplayParameters(ctx, fb, false);
        EXPECT_FLOAT_EQ(ctx.Display.ActiveFocalLength, c.focal) << c.stored;
        EXPECT_FLOAT_EQ(ctx.Display.ProjectionScale, (400 + 300) * 0.5f * c.focal) << c.stored;
    }
}

TEST_F(InitDisplayParametersTest, DefaultsWithNothingStored) {
    Framebuffer fb(801, 803);
    InitDisplayParameters(ctx, fb, false);
    EXPECT_EQ(ctx.Pacing.FrameDelay, 40);
    EXPECT_EQ(ctx.Message.MessageFontName, "Arial");
    EXPECT_EQ(ctx.Message.MessageFontSize, 20);
    EXPECT_EQ(ctx.Message.MessageFontHue, 180);
    EXPECT_EQ(ctx.Message.MessageText, "");
    EXPECT_EQ(ctx.Display.SurfaceWidth, 801);
    EXPECT_EQ(ctx.Display.CenterX, 400);  // 400.5 rounds to even
    EXPECT_EQ(ctx.Display.CenterY, 402);  // 401.5 rounds to even
    // The one init call reseeds the random source once.
    EXPECT_EQ(rig.random.Reseeds(), 1);
    EXPECT_EQ(ctx.Display.SurfaceDC, nullptr);  // the host sets it
}

TEST_F(InitDisplayParametersTest, MessageSettingsAreTidied) {
    rig.Set("Advanced", "Adv_FontName", "");
    rig.Set("Advanced", "Adv_FontSize", "5");
    rig.Set("Advanced", "Adv_FontHueV", "400");
    const std::string body = "x" + std::string(98, 'm') + "yz" + std::string(18, 'q');  // 119 characters
    rig.Set("Advanced", "LockMessage", "   " + body + "   ");
    rig.Set("Advanced", "Adv_TimeDelay", "-5");
    Framebuffer fb(10, 10);
    InitDisplayParameters(ctx, fb, false);
    // An empty font name is replaced by a default, size 5 is raised to 10 and hue 400 is lowered
    // to 359. The message loses its outer spaces and keeps its first 100 characters.
    EXPECT_EQ(ctx.Message.MessageFontName, "MS Sans Serif");
    EXPECT_EQ(ctx.Message.MessageFontSize, 10);
    EXPECT_EQ(ctx.Message.MessageFontHue, 359);
    EXPECT_EQ(ctx.Message.MessageText, body.substr(0, 100));
    EXPECT_EQ(ctx.Pacing.FrameDelay, -5);  // not clamped: the wait treats it as no delay
}

TEST_F(InitDisplayParametersTest, MessageIsCutByCharactersNotBytes) {
    std::string text;
    for (int i = 0; i < 101; ++i) text += "\xC3\xA9";  // 101 times e-acute, two bytes each
    rig.Set("Advanced", "LockMessage", text);
    Framebuffer fb(10, 10);
    InitDisplayParameters(ctx, fb, false);
    // 100 characters of two bytes each make the first 200 bytes, so no character is split.
    EXPECT_EQ(ctx.Message.MessageText, text.substr(0, 200));
}

TEST_F(InitDisplayParametersTest, PreviewPictureBoxIsMeasuredInTwips) {
    ctx.Shell.TwipsPerPixelX = 15;
    ctx.Shell.TwipsPerPixelY = 15;
    TwipsSurface box(1500, 1125);
    InitDisplayParameters(ctx, box, true);
    // 1500 / 15 gives a width of 100 and 1125 / 15 a height of 75 pixels, and the scale is (50 +
    // 38) * 0.5 * 1 = 44.
    EXPECT_EQ(ctx.Display.SurfaceWidth, 100);
    EXPECT_EQ(ctx.Display.SurfaceHeight, 75);
    EXPECT_EQ(ctx.Display.CenterX, 50);
    EXPECT_EQ(ctx.Display.CenterY, 38);  // 37.5 rounds to even
    EXPECT_FLOAT_EQ(ctx.Display.ProjectionScale, 44.0f);

    // Without a twips-per-pixel the size cannot be measured and keeps its previous value.
    ctx.Shell.TwipsPerPixelX = 0;
    TwipsSurface other(3000, 1500);
    InitDisplayParameters(ctx, other, true);
    // Only the width keeps its 100; the height is still measured, 1500 / 15 = 100.
    EXPECT_EQ(ctx.Display.SurfaceWidth, 100);
    EXPECT_EQ(ctx.Display.SurfaceHeight, 100);
}

TEST_F(InitDisplayParametersTest, EmptySurfaceProjectsEverythingOnTheCentre) {
    Framebuffer fb(0, 0);
    InitDisplayParameters(ctx, fb, false);
    // With no pixels both centres are 0, and so is the scale.
    EXPECT_EQ(ctx.Display.CenterX, 0);
    EXPECT_EQ(ctx.Display.CenterY, 0);
    EXPECT_EQ(ctx.Display.ProjectionScale, 0.0f);
}

using InitEditorPreviewDisplayTest = EngineTest;

TEST_F(InitEditorPreviewDisplayTest, EditorModeSetsFocalLengthAndDelay) {
    Framebuffer pic(200, 100);
    pic.SetPixel(5, 5, 0xFFFFFF);
    ctx.Display.ActiveFocalLength = 3.0f;
    // Editor mode draws on the picture itself, clears it, and sets a delay of 32 and a focal
    // length of 1, while the scale (100 + 50) * 0.5 * 1.3 carries the last argument.
    InitEditorPreviewDisplay(ctx, pic, true, 1.3f);
    EXPECT_EQ(ctx.Display.SurfaceDC, &pic);
    EXPECT_EQ(ctx.Display.DisplaySurface, nullptr);
    EXPECT_EQ(pic.Pixel(5, 5), 0u);  // prepared
    EXPECT_EQ(ctx.Pacing.FrameDelay, 32);
    EXPECT_FLOAT_EQ(ctx.Display.ActiveFocalLength, 1.0f);
    EXPECT_FLOAT_EQ(ctx.Display.ProjectionScale, 150 * 0.5f * 1.3f);
    EXPECT_EQ(rig.random.Reseeds(), 1);
}

TEST_F(InitEditorPreviewDisplayTest, OtherwiseKeepsFocalLengthAndDelay) {
    Framebuffer pic(200, 100);
    ctx.Display.ActiveFocalLength = 2.0f;
    InitEditorPreviewDisplay(ctx, pic, false, 1.0f);
    EXPECT_EQ(ctx.Pacing.FrameDelay, 0);  // nothing has set it in this engine: runs unpaced
    // 150 is (100 + 50) * 0.5 * 2, so the kept focal length of 2 shows in the scale.
    EXPECT_FLOAT_EQ(ctx.Display.ProjectionScale, 150.0f);
}

// The changed areas a present takes: runs of changed tiles along each 4-row band of a row of 16 x 16
// tiles, band by band from the top, clipped to the frame, taken once. Widths of 13 and 7 tiles put
// runs across and after the rows' whole eights of tiles; the last band and column are cut short.
TEST(FramebufferTakeChanges, RunsOfChangedTilesRowByRowTakenOnce) {
    struct Case {
        const char* name;
        std::int32_t width, height;
        std::vector<std::pair<std::int32_t, std::int32_t>> pixels;
        std::vector<PixelRect> areas;
    };
    // In the third case, x from 112 to 128 spans tiles 7 and 8 of the band at row 16, one run 32
    // wide. In the fourth, tile 12 starts at 192 and is cut to the 200-pixel width and the last 2
    // rows.
    const std::vector<Case> cases = {
        {"nothing drawn", 200, 38, {}, {}},
        {"first tile", 200, 38, {{0, 0}, {15, 3}}, {{0, 0, 16, 4}}},
        {"run across the first eight", 200, 38, {{112, 17}, {127, 18}, {128, 19}}, {{112, 16, 32, 4}}},
        {"cut corner", 200, 38, {{199, 37}}, {{192, 36, 8, 2}}},
        {"two bands of a row of tiles",
         200,
         38,
         {{20, 1}, {40, 9}, {20, 9}},
         {{16, 0, 16, 4}, {16, 8, 32, 4}}},
        {"runs after the eights and apart",
         200,
         38,
         {{170, 0}, {185, 3}, {199, 2}, {10, 3}, {60, 36}, {100, 36}},
         {{0, 0, 16, 4}, {160, 0, 40, 4}, {48, 36, 16, 2}, {96, 36, 16, 2}}},
        {"narrower than eight tiles", 100, 18, {{99, 0}, {0, 17}, {20, 17}}, {{96, 0, 4, 4}, {0, 16, 32, 2}}},
        {"a whole row of eights",
         256,
         16,
         {{0, 0},
          {16, 0},
          {32, 0},
          {48, 0},
          {64, 0},
          {80, 0},
          {96, 0},
          {112, 0},
          {128, 0},
          {144, 0},
          {160, 0},
          {176, 0},
          {192, 0},
          {208, 0},
          {224, 0},
          {255, 3}},
         {{0, 0, 256, 4}}},
    };
    for (const Case& c : cases) {
        Framebuffer fb(c.width, c.height);
        fb.SetScreenMode(true);
        std::vector<PixelRect> areas;
        fb.TakeChanges(areas);
        std::vector<PixelRect> all;
        // The first take reports the whole frame as full-width bands of 4 rows, the last band as
        // short as the frame leaves it: 2 rows for a height of 38.
        for (std::int32_t top = 0; top < c.height; top += 4)
            all.push_back({0, top, c.width, std::min(4, c.height - top)});
        EXPECT_EQ(areas, all) << c.name << ": all at first";
        for (const auto& [x, y] : c.pixels) fb.SetPixel(x, y, 0xFFFFFF);
        fb.TakeChanges(areas);
        EXPECT_EQ(areas, c.areas) << c.name;
        fb.TakeChanges(areas);
        EXPECT_TRUE(areas.empty()) << c.name << ": taken once";
    }
}

TEST(BuildTrigTables, HalfCircleInThousandSteps) {
    TrigTables trig;
    BuildTrigTables(trig);
    // Index 500 is a quarter turn and 1000 a half turn, so each step is pi / 1000, and index 250
    // is an eighth turn, where the cosine is sqrt(2) / 2.
    EXPECT_EQ(trig.CosTable[0], 1.0f);
    EXPECT_EQ(trig.SinTable[0], 0.0f);
    EXPECT_NEAR(trig.SinTable[500], 1.0f, 1e-7f);
    EXPECT_NEAR(trig.CosTable[500], 0.0f, 1e-7f);
    EXPECT_EQ(trig.CosTable[1000], -1.0f);
    EXPECT_NEAR(trig.SinTable[1000], 0.0f, 1e-6f);
    EXPECT_NEAR(trig.CosTable[250], 0.70710677f, 1e-7f);
}

}  // namespace
}  // namespace orv::engine
