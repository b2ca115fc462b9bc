// The page laid out for each of the ten galaxy styles.
#include "ui/properties/galaxy_page_layout.h"

#include <QLabel>
#include <QPushButton>

#include "galaxy_page_fixture.h"
#include "ui/help/help.h"

namespace orv::ui::properties::testing {
namespace {

// One galaxy style's expected layout. The table test checks it against GalaxyStyleLayout, and the
// widget test checks it against the page's live controls.
struct StyleCase {
    int style;
    // Twelve characters, one per style item. The table test reads the first kStyleItemCount of
    // them. The widget test reads positions 0 to 7 and 11, so E, F and G (8 to 10) are checked
    // only through the table.
    const char* rows;  // C, D left, D right, profile, structure button, nebula checks, colour list,
                       // force box, E, F, G, levels: 'x' shown
    std::array<std::array<int, 2>, 4> radial;  // bounds of boxes 3 to 6
    // Compared with layout.tiltHigh: 999 for style 4 and 360 for every other style. The clamp test
    // below shows box 93 brought down to 360 in style 0.
    int tiltHigh;
    // Expected captions at keys 2, 3 and 90 of layout.captions. label2 and label90 are also
    // compared with the texts of labels lblGalaxy(2) and lblGalaxy(90).
    const char* label2;
    const char* label3;
    const char* label90;
    // The help topic of box 3. Styles 0 and 5 to 9 share 6040, while styles 1 to 4 each have their
    // own.
    int box3Topic;
};

// clang-format off
const StyleCase kCases[] = {
    {0, "xxxx--x-xxxx", {{{1, 99}, {0, 100}, {1, 99}, {0, 100}}},   360, "Radials (1 - 99), Fill % (0 - 100):", "Bands (1 - 99), Fill % (0 - 100):", "Levels (1-10), H/W Ratio (0.0 - 99.9):", 6040},
    {1, "xx-x--x-xxx-", {{{1, 99}, {0, 100}, {0, 360}, {0, 100}}},  360, "Points (1 - 99), Scale % (0 - 100):", "Rotation Angle Degrees (0 - 360):", "Galaxy Height / Width Ratio (0.0 - 99.9):", 6510},
    {2, "xx----x-x---", {{{4, 10}, {0, 100}, {1, 99}, {0, 100}}},   360, "Vertices (4 - 10), Scale % (0 - 100):", "Linear Iteration Levels (1 - 99):", "Galaxy Height / Width Ratio (0.0 - 99.9):", 6520},
    {3, "x-----x-x---", {{{4, 10}, {0, 100}, {0, 100}, {0, 100}}},  360, "Points (4 - 10), Scale % (0 - 100):", "Bands (1 - 99), Fill % (0 - 100):", "Galaxy Height / Width Ratio (0.0 - 99.9):", 6530},
    {4, "xxx--x--xxx-", {{{1, 20}, {0, 9999}, {1, 99}, {0, 100}}},  999, "C-Points (1 - 20), Steps (0 - 9999):", "Bias Points (1 - 99), Span (0 - 100):", "Galaxy Height / Width Ratio (0.0 - 99.9):", 6540},
    {5, "xxxx--xxxxx-", {{{1, 99}, {0, 100}, {1, 99}, {0, 100}}},   360, "Radials (1 - 99), Fill % (0 - 100):", "Bands (1 - 99), Fill % (0 - 100):", "Quasar Speed, H/W Ratio (0.0 - 99.9):", 6040},
    {6, "xxxx--xxxxx-", {{{1, 99}, {0, 100}, {1, 99}, {0, 100}}},   360, "Radials (1 - 99), Fill % (0 - 100):", "Bands (1 - 99), Fill % (0 - 100):", "Gravity Force, H/W Ratio (0.0 - 99.9):", 6040},
    {7, "xxx---x-xx--", {{{1, 99}, {0, 100}, {1, 99}, {0, 999}}},   360, "Radials (1 - 99), Fill % (0 - 100):", "Waves (1 - 99), Persist (0 - 999):", "Galaxy Height / Width Ratio (0.0 - 99.9):", 6040},
    {8, "----x-x-----", {{{1, 99}, {0, 100}, {1, 99}, {0, 100}}},   360, "Radials (1 - 99), Fill % (0 - 100):", "Bands (1 - 99), Fill % (0 - 100):", "Galaxy Height / Width Ratio (0.0 - 99.9):", 6040},
    {9, "----x-------", {{{1, 99}, {0, 100}, {1, 99}, {0, 100}}},   360, "Radials (1 - 99), Fill % (0 - 100):", "Bands (1 - 99), Fill % (0 - 100):", "Galaxy Height / Width Ratio (0.0 - 99.9):", 6040},
};
// clang-format on

TEST(GalaxyStyleLayoutTable, EveryStyleHasItsRowsCaptionsBoundsAndTopics) {
    for (const StyleCase& c : kCases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        // GalaxyStyleLayout works from the style number alone, with no widgets, so the rules can
        // be checked here without a page.
        const StyleLayout layout = GalaxyStyleLayout(c.style);
        // Each visibility flag must equal whether the matching character of rows is 'x'.
        for (int item = 0; item < kStyleItemCount; ++item)
            EXPECT_EQ(layout.visible[static_cast<std::size_t>(item)], c.rows[item] == 'x') << "item " << item;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(layout.radialBoxes[static_cast<std::size_t>(i)].lo,
                      c.radial[static_cast<std::size_t>(i)][0]);
            EXPECT_EQ(layout.radialBoxes[static_cast<std::size_t>(i)].hi,
                      c.radial[static_cast<std::size_t>(i)][1]);
        }
        // These checks use .at(), so a missing caption or topic throws and fails the test instead
        // of reading an empty entry.
        EXPECT_EQ(layout.tiltHigh, c.tiltHigh);
        EXPECT_EQ(layout.captions.at(2), c.label2);
        EXPECT_EQ(layout.captions.at(3), c.label3);
        EXPECT_EQ(layout.captions.at(90), c.label90);
        EXPECT_EQ(layout.boxTopics.at(3), c.box3Topic);
    }
    // Typed lengths follow the upper bounds, so that every value of a range can be typed.
    EXPECT_EQ(GalaxyStyleLayout(4).radialBoxes[1].length, 4);
    // The length is the digit count of the upper bound: 9999 gives 4 (style 4, box 4), 360 gives 3
    // (style 1, box 5), and 99 gives 2 (style 0, box 3).
    EXPECT_EQ(GalaxyStyleLayout(1).radialBoxes[2].length, 3);
    EXPECT_EQ(GalaxyStyleLayout(0).radialBoxes[0].length, 2);
    // Keys outside StyleCase are checked one by one for a single style each.
    EXPECT_EQ(GalaxyStyleLayout(7).captions.at(0), "Expansion, Rotation (1, 0 - 30000):");
    EXPECT_EQ(GalaxyStyleLayout(7).boxTopics.at(6), 6572);
    // Label topics are kept apart from box topics: in style 4, the label of box 93 has its own
    // topic, 6544.
    EXPECT_EQ(GalaxyStyleLayout(4).labelTopics.at(93), 6544);
    EXPECT_EQ(GalaxyStyleLayout(5).boxTopics.at(8), 6550);
}

// Widget tests built on GalaxyPageTest, which supplies page together with the box, list and
// control lookups by name and index.
class GalaxyPageLayoutTest : public GalaxyPageTest {};

// RowValueNames cuts a caption into the names that come before its bracketed ranges. A comma
// inside the brackets does not split a name, and an empty caption yields no names.
TEST(GalaxyStyleLayoutTable, RowCaptionsNameTheirValues) {
    using Names = std::vector<std::string>;
    const std::pair<const char*, Names> cases[] = {
        {"Radius, Rotation (1, 0 - 30000):", {"Radius", "Rotation"}},
        {"Points (1 - 99), Scale % (0 - 100):", {"Points", "Scale %"}},
        {"Galaxy Height / Width Ratio (0.0 - 99.9):", {"Galaxy Height / Width Ratio"}},
        {"", {}},
    };
    for (const auto& [caption, names] : cases) EXPECT_EQ(RowValueNames(caption), names) << caption;
}

TEST_F(GalaxyPageLayoutTest, WidgetsFollowTheStyle) {
    // isVisibleTo(pageFrame) judges visibility relative to the page, so the checks hold whether or
    // not the window is shown.
    QWidget* pageFrame = page.Page();
    for (const StyleCase& c : kCases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        // The layout is set straight from the style number, with no galaxy type entered.
        page.SetGalaxyStyleLayout(c.style);
        EXPECT_EQ(box(3)->isVisibleTo(pageFrame), c.rows[0] == 'x');
        EXPECT_EQ(box(5)->isVisibleTo(pageFrame), c.rows[1] == 'x');
        EXPECT_EQ(box(6)->isVisibleTo(pageFrame), c.rows[2] == 'x');
        EXPECT_EQ(list("cboGalProfile")->isVisibleTo(pageFrame), c.rows[3] == 'x');
        EXPECT_EQ(control<QPushButton>("cmdIFS_Chem")->isVisibleTo(pageFrame), c.rows[4] == 'x');
        EXPECT_EQ(control<QWidget>("chkCP_Closed")->isVisibleTo(pageFrame), c.rows[5] == 'x');
        EXPECT_EQ(list("cboGalColor")->isVisibleTo(pageFrame), c.rows[6] == 'x');
        // Box 8 follows position 7 (force box), and box 9 follows position 11 (levels).
        EXPECT_EQ(box(8)->isVisibleTo(pageFrame), c.rows[7] == 'x');
        EXPECT_EQ(box(9)->isVisibleTo(pageFrame), c.rows[11] == 'x');
        // Box 93 is not among the rows and stays visible in every style.
        EXPECT_TRUE(box(93)->isVisibleTo(pageFrame));
        EXPECT_EQ(help::HelpContextOf(box(3)), c.box3Topic);
        EXPECT_EQ(control<QLabel>("lblGalaxy", 2)->text().toStdString(), c.label2);
        EXPECT_EQ(control<QLabel>("lblGalaxy", 90)->text().toStdString(), c.label90);
        for (int i = 0; i < 4; ++i) {
            // The spinner index is offset by 3, so radial[0] is the bound of spinner 3.
            const auto* spin = control<shell::forms::Spinner>("spnGalaxy", 3 + i);
            EXPECT_EQ(spin->min(), c.radial[static_cast<std::size_t>(i)][0]);
            EXPECT_EQ(spin->max(), c.radial[static_cast<std::size_t>(i)][1]);
        }
    }
    // The caption of the structure button changes with the style, as the text of
    // lblOtherColorCycles does for style 4.
    page.SetGalaxyStyleLayout(8);
    EXPECT_EQ(control<QPushButton>("cmdIFS_Chem")->text(), "User Defined Iterated Function System...");
    page.SetGalaxyStyleLayout(4);
    EXPECT_EQ(control<QLabel>("lblOtherColorCycles")->text(),
              "Nebula Hue Wheel Cycling Offset  (0 - 30000):");
}

// Laying out clamps the style-bound boxes into the new style's ranges as whole numbers.
TEST_F(GalaxyPageLayoutTest, LayoutBringsBoxesIntoTheStyleRanges) {
    // Starts in style 4, where box 4 takes 0 to 9999 and the tilt takes 0 to 999, so 5000 and 500
    // are valid here.
    page.SetGalaxyStyleLayout(4);
    page.SetGalaxyText(4, "5000");
    page.SetGalaxyText(93, "500");
    page.SetGalaxyText(3, "0");
    // Switching to style 0 clamps box 4 from 5000 to its upper bound 100, box 93 from 500 to 360,
    // and box 3 from 0 up to its lower bound 1.
    page.SetGalaxyStyleLayout(0);
    EXPECT_EQ(page.GalaxyText(4), "100");
    EXPECT_EQ(page.GalaxyText(93), "360");
    EXPECT_EQ(page.GalaxyText(3), "1");
    // Returning to style 4 does not bring back 5000: the clamp rewrote the text, so "100" stays.
    page.SetGalaxyStyleLayout(4);
    EXPECT_EQ(page.GalaxyText(4), "100");
    page.SetGalaxyText(3, "0");
    // -5 lies below the lower bound of box 93, which is 0.
    page.SetGalaxyText(93, "-5");
    // In style 2, box 3 runs from 4 to 10, so 0 becomes "4", and -5 in box 93 becomes "0".
    page.SetGalaxyStyleLayout(2);
    EXPECT_EQ(page.GalaxyText(3), "4");
    EXPECT_EQ(page.GalaxyText(93), "0");
}

// The chosen frame is the one enabled and shown; the covered ones are hidden, so that neither Tab
// nor a screen reader finds their controls.
TEST_F(GalaxyPageLayoutTest, ExtrasListChoosesOneEnabledFrame) {
    // Index 2 picks the third of the three frames fraGalProp 0 to 2.
    list("cboGalaxExtras")->setCurrentIndex(2);
    for (int i = 0; i < 3; ++i) {
        QWidget* frame = control<QWidget>("fraGalProp", i);
        EXPECT_EQ(frame->isEnabled(), i == 2) << i;
        EXPECT_EQ(frame->isVisibleTo(page.Page()), i == 2) << i;
    }
}

}  // namespace
}  // namespace orv::ui::properties::testing
