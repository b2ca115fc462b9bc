/*
 * Tests that ReadUniverseSettingsFromPage turns each text box of a universe page into its settings
 * field. The field values are converted and clamped one at a time. A field keeps its old value
 * when its box is missing or its number overflows the field's width. The file also checks that
 * PreviewGalaxyFromForm and PreviewUniverseFromForm draw on the headless surface until the abort
 * flag and then clear it. PageValues serves the page from plain members: box texts from a map, the
 * two check boxes, the tour list text and the profile index.
 */
#include "engine/form_previews.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "settings/factory_galaxy_types.h"
#include "tests/support/headless_universe.h"

namespace orv::engine {
namespace {

using settings::UniverseCheckBox;

// The universe page as texts; a box that is not in the map does not exist.
class PageValues : public settings::UniversePage {
public:
    std::map<int, std::string> boxes;
    // The defaults make every non-box read succeed, so a test sets only what it checks; check
    // boxes other than these two read as absent.
    std::optional<settings::Integer> tour = 1, visit = 0;
    std::optional<std::string> tourText = std::string();
    std::optional<int> profile = 51;

    std::optional<std::string> UniText(int index) const override {
        const auto it = boxes.find(index);
        return it == boxes.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // Every setter refuses and changes nothing, since these tests only read the page.
    bool SetUniText(int, std::string_view) override { return false; }
    std::optional<settings::Integer> CheckValue(UniverseCheckBox box) const override {
        if (box == UniverseCheckBox::chkUniTour) return tour;
        if (box == UniverseCheckBox::chkVisitSeq) return visit;
        return std::nullopt;
    }
    bool SetCheckValue(UniverseCheckBox, settings::Integer) override { return false; }
    std::optional<std::string> TourGalaxiesText() const override { return tourText; }
    bool SetTourGalaxiesText(std::string_view) override { return false; }
    std::optional<int> UniProfileIndex() const override { return profile; }
    bool SetUniProfileIndex(int) override { return false; }
};

TEST(FormPreviews, PageValuesAreConvertedAndClampedOneFieldAtATime) {
    PageValues page;
    // Worked values from the expectations below: box 0 at 150000 comes out as 30000, box 12 at 0.1
    // as 0.25, box 21 at 250 as 100, and box 44 at 12000 as 9999.
    page.boxes = {{0, "150000"},  {1, "3"},  {2, "150"},    {12, "0.1"}, {14, "0.5"}, {21, "250"},
                  {33, "1234.5"}, {41, "2"}, {44, "12000"}, {50, "7.5"}, {51, ""}};
    page.tour = 0;
    page.visit = 1;
    page.profile = 7;
    UniverseSettings u;
    u.Recycle = 42;  // its box is missing: kept
    ReadUniverseSettingsFromPage(u, page);
    EXPECT_EQ(u.Stars, 30000);
    EXPECT_EQ(u.Galaxy, 3);
    EXPECT_EQ(u.STrail, 150);  // the run limits it further
    EXPECT_FLOAT_EQ(u.Persist, 0.25f);
    EXPECT_FLOAT_EQ(u.Damping, 0.5f);
    EXPECT_EQ(u.Recycle, 42);
    EXPECT_FLOAT_EQ(u.NewPctStEx, 100.0f);
    EXPECT_FLOAT_EQ(u.DstCen, 1234.0f);  // a 32-bit whole number, halves to even
    EXPECT_FLOAT_EQ(u.AmPers, 1.0f);
    EXPECT_FLOAT_EQ(u.AmMaxExt, 9999.0f);
    EXPECT_FLOAT_EQ(u.GravForce, 8.0f);
    EXPECT_EQ(u.GravFrame, 1);  // an empty box reads 0, clamped
    EXPECT_FALSE(u.Tour);
    EXPECT_TRUE(u.GVisit);
    EXPECT_EQ(u.Profile, 7);
}

TEST(FormPreviews, ANumberBeyondItsWidthLeavesTheFieldAsItWas) {
    PageValues page;
    // Boxes 2 and 1 hold numbers too wide for their fields, yet box 0 is still read, so one failed
    // box does not stop the others.
    page.boxes = {{2, "40000"}, {1, "99999999999"}, {0, "200"}};
    UniverseSettings u;
    u.STrail = 7;
    u.Galaxy = 12;
    ReadUniverseSettingsFromPage(u, page);
    EXPECT_EQ(u.STrail, 7);
    EXPECT_EQ(u.Galaxy, 12);
    EXPECT_EQ(u.Stars, 200);
}

// Both previews draw the records in memory, never the stored ones, and write nothing.
TEST(FormPreviews, PreviewsDrawTheRecordsInMemoryAndStopOnTheAbortFlag) {
    for (const int kind : {0, 1, 2}) {  // galaxy type, composite, universe
        test_support::HeadlessUniverse h(160, 120, 5);
        settings::FactoryGalaxyTables factory;
        settings::InitFactoryGalaxyTables(factory);
        settings::LoadFactorySet(h.Tables(), factory, 0);
        PageValues page;
        page.boxes = {{0, "2000"},  {1, "4"},    {2, "1"},     {10, "2500"}, {11, "30"},   {12, "0.99"},
                      {14, "0.01"}, {16, "165"}, {17, "210"},  {18, "2"},    {20, "1250"}, {21, "85"},
                      {30, "20"},   {31, "2"},   {32, "1"},    {33, "4000"}, {40, "50"},   {41, "0.998"},
                      {42, "0.1"},  {43, "30"},  {44, "1000"}, {50, "0"},    {51, "1"}};
        EngineContext& ctx = h.Context();
        // Clearing the flags means only the abort scheduled at pump 60 can end the preview.
        ctx.Flags = {};
        h.Host().SetFlagAtPump(ctx.Flags.EffectAbortFlag, 60);
        int litBeforeAbort = 0;
        h.Host().OnPump([&](int pump) {
            // Sampling at pump 59 shows pixels were lit before the abort arrived.
            if (pump == 59) litBeforeAbort = h.LitPixels();
        });
        if (kind == 2)
            PreviewUniverseFromForm(ctx, h.Surface(), page);
        else
            PreviewGalaxyFromForm(ctx, h.Surface(), page, 0, kind == 1);
        // Exactly 60 pumps means the preview ran until the abort and stopped there; afterwards the
        // flag must be cleared and no setting stored.
        EXPECT_EQ(h.Host().Pumps(), 60) << "kind " << kind;
        EXPECT_GT(litBeforeAbort, 0) << "kind " << kind;
        EXPECT_FALSE(ctx.Flags.EffectAbortFlag);
        EXPECT_FALSE(h.Registry().GetSettingString("General", "AnimationType", "").size());
    }
}

TEST(FormPreviews, AnIndexOutsideItsTableRunsNothing) {
    test_support::HeadlessUniverse h(32, 32, 1);
    PageValues page;
    // Index 50 for a galaxy type, 16 for a composite and -1 all fall outside their tables, so no
    // pump may happen.
    PreviewGalaxyFromForm(h.Context(), h.Surface(), page, 50, false);
    PreviewGalaxyFromForm(h.Context(), h.Surface(), page, 16, true);
    PreviewGalaxyFromForm(h.Context(), h.Surface(), page, -1, false);
    EXPECT_EQ(h.Host().Pumps(), 0);
}

}  // namespace
}  // namespace orv::engine
