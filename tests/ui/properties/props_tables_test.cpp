// The window's rules without widgets: arrow steps, entry parsing, name filters, tour switches,
// the resize rule, the page's ranges against the run's, the universe themes and the numbers the
// universe boxes hold.
#include "ui/properties/props_tables.h"

#include <gtest/gtest.h>

#include "../support/ui_test_session.h"
#include "engine/universe_run.h"
#include "settings/factory_composites.h"
#include "settings/value_helpers.h"
#include "ui/properties/held_numbers.h"
#include "ui/properties/universe_theme.h"

namespace orv::ui::properties {
namespace {

// A box stands for the number it was given while it shows the same text, a clamp that keeps the
// number included; a clamp that brings the number into the bounds lets it go.
TEST(PropsTables, HeldNumbersLastUntilTheTextChangesOrAClampMovesThem) {
    struct Case {
        const char* shown;
        const char* value;
        double lo, hi;
        bool keptThroughClamp;
    };
    const Case cases[] = {
        {"999", "1500", 0, 999, false},     {"0.987654", "0.98765479", 0.25, 1, true},
        {"-5", "-5", 0, 999999, false},     {"0.1", "0.1", 0.25, 1, false},
        {"2500", "2500.5", 0, 99999, true}, {"10", "10", 10, 30000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        HeldNumbers held;
        held.Hold(7, c.shown, c.value);
        EXPECT_EQ(held.Value(7, c.shown), c.value);
        EXPECT_EQ(held.Value(7, std::string(c.shown) + "1"), std::nullopt);
        EXPECT_EQ(held.Value(8, c.shown), std::nullopt);
        held.Clamped(7, c.lo, c.hi);
        EXPECT_EQ(held.Value(7, c.shown),
                  c.keptThroughClamp ? std::optional<std::string>(c.value) : std::nullopt);
    }
}

TEST(PropsTables, ArrowStepsStopAtTheBoxBounds) {
    struct Case {
        int box;
        double number;
        bool up;
        double expected;
    };
    const Case cases[] = {{0, 15, false, 10},   {0, 10, false, 10}, {0, 29995, true, 30000},
                          {2, 1, false, 1},     {2, 99, true, 99},  {16, 0, false, 0},
                          {17, 999, true, 999}, {1, 500, true, 501}};
    for (const Case& c : cases) {
        const UniField* f = FindUniField(c.box);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(ArrowStep(c.number, f->arrowStep, f->lo, f->hi, c.up), c.expected) << "box " << c.box;
    }
    EXPECT_EQ(FindUniField(10)->arrowStep, 0);
    EXPECT_EQ(FindUniField(3), nullptr);
}

// A range the page allows beyond the run's would store a value the run never uses.
TEST(PropsTables, PageRangesAreTheRunsRanges) {
    engine::UniverseSettings u{};
    u.Stars = 32000;
    u.Galaxy = 5000;
    u.AmMaxExt = 99999;
    u.AmStar = 9999;
    u.GravFrame = 5000;
    engine::ClampUniverseForRun(u);
    EXPECT_EQ(u.Galaxy, FindUniField(1)->hi);
    EXPECT_FLOAT_EQ(u.AmMaxExt, FindUniField(44)->hi * 0.01f);
    EXPECT_EQ(u.AmStar, FindUniField(40)->hi);
    EXPECT_EQ(u.GravFrame, FindUniField(51)->hi);
    EXPECT_EQ(FindUniField(44)->maxLength, 4);
}

TEST(PropsTables, EntriesReadBackAndNamesAreFiltered) {
    EXPECT_EQ(EntryName("Spiral         25"), "Spiral");
    EXPECT_EQ(EntryPercent("Spiral         25"), "25");
    EXPECT_EQ(EntryPercent("A very long name   9999"), "9999");
    EXPECT_EQ(EntryName("A very long name   9999"), "A very long name");
    EXPECT_EQ(DropCharacters("[Big], =Spiral", kGalaxyNameDrop), "Big Spiral");
    EXPECT_EQ(DropCharacters("One, Two", kCompositeNameDrop), "One Two");
    for (const auto& [typed, kept] :
         {std::pair{"1 24, x11;\t21", "1 24 11 21"}, std::pair{"1,2;3", "1 2 3"}, std::pair{"x1,,2", "1 2"},
          std::pair{"7  8 ", "7  8 "}, std::pair{"5,", "5 "}})
        EXPECT_EQ(TourText(typed), kept) << typed;
    EXPECT_EQ(CompositePlaceholder(2), "< Galaxy Composite 3 >");
    EXPECT_EQ(ProfileEntry("  Spiral                       25"), "Spiral");
    // Thirty characters, however many bytes each letter takes.
    EXPECT_EQ(ProfileEntry("Galaxie der Sterne des Ünïcorns   25"), "Galaxie der Sterne des Ünïcorn");
}

TEST(PropsTables, TourSwitchesFollowTheLastReaction) {
    const TourEnables start{false, true, false};
    // Tour on with the camera rotation off: the ramp box stays off.
    TourEnables e = TourReaction(start, TourCheck::Tour, true, false, false);
    EXPECT_TRUE(e.tourBoxes);
    EXPECT_TRUE(e.tourList);
    EXPECT_FALSE(e.rampBox);
    EXPECT_TRUE(TourReaction(start, TourCheck::Tour, true, false, true).rampBox);
    // Sequential visits switch the list off; clearing them turns it back on even without the tour.
    e = TourReaction(e, TourCheck::VisitSeq, true, true, false);
    EXPECT_FALSE(e.tourList);
    e = TourReaction(TourReaction(e, TourCheck::Tour, false, true, false), TourCheck::VisitSeq, false, false,
                     false);
    EXPECT_TRUE(e.tourList);
    EXPECT_FALSE(e.tourBoxes);
    // Checking the tour re-enables the list even while sequential visits are on.
    EXPECT_TRUE(TourReaction(e, TourCheck::Tour, true, true, false).tourList);
}

TEST(PropsTables, ResizeKeepsExtrasAtTheBottomAndStretchesThePreview) {
    const shell::forms::TwipsPerPixel twips{15, 15};
    EXPECT_EQ(MinClientWidth(twips), 9045);
    EXPECT_EQ(MinClientHeight(twips), 6645);
    const ResizeLayout small = LayoutForClient(9045, 6645, twips, 315, 315, kAcceptWidth);
    EXPECT_EQ(small.fraPreview.width, 9045 - 60 - 4800 - 225);
    EXPECT_EQ(small.page.left, small.fraPreview.left + small.fraPreview.width + 150);
    EXPECT_EQ(small.page.left + small.page.width, 9045 - 75);
    EXPECT_EQ(small.cmdDismiss.left + small.cmdDismiss.width, small.fraPreview.left + small.fraPreview.width);
    const ResizeLayout tall = LayoutForClient(9045, 7645, twips, 315, 315, kAcceptWidth);
    EXPECT_EQ(tall.lstUniGalaxyHeight - small.lstUniGalaxyHeight, 1000);
    EXPECT_EQ(tall.fraPreview.height - small.fraPreview.height, 1000);
    EXPECT_EQ(tall.extrasTop - small.extrasTop, 1000);
    const ResizeLayout wide = LayoutForClient(10045, 6645, twips, 315, 315, kAcceptWidth);
    EXPECT_EQ(wide.picPreview.width - small.picPreview.width, 1000);
    EXPECT_EQ(wide.page.left - small.page.left, 1000);
    EXPECT_EQ(wide.lstUniGalaxyHeight, small.lstUniGalaxyHeight);
}

TEST(PropsTables, ThemesFillTheMappedControlsAndSkipColumnTwenty) {
    testing::FakePropertiesView view;
    view.page.texts[34] = "321";
    view.page.tour = "1 2 3";
    LoadUniverseTheme(view, settings::GetUniverseProfilePreset(8, 0));
    EXPECT_EQ(view.page.texts[50], "125000");
    EXPECT_EQ(view.page.texts[34], "321");
    EXPECT_EQ(view.page.tour, "");
    const std::string preset = settings::GetUniverseProfilePreset(4, 0);
    LoadUniverseTheme(view, preset);
    EXPECT_EQ(view.page.texts[11], "0");
    EXPECT_EQ(view.page.profile, std::stoi(settings::GetCsvField(preset, 10)));
    EXPECT_EQ(*view.page.checks[0], settings::GetCsvField(preset, 17) == "0" ? 0 : 1);
    // An empty profile column leaves the selection and the check boxes as they were.
    std::string partial;
    for (int c = 0; c < 29; ++c) partial += (c == 10 || c == 17 ? "" : "5") + std::string(",");
    view.page.profile = 7;
    view.page.checks[0] = 0;
    LoadUniverseTheme(view, partial);
    EXPECT_EQ(view.page.profile, 7);
    EXPECT_EQ(view.page.checks[0], 0);
    EXPECT_EQ(view.page.texts[10], "5");
}

}  // namespace
}  // namespace orv::ui::properties
