/*
 * Tests two display helpers against fakes: PutAlignedListItem, which pads a name with blanks so
 * its number starts at a fixed 2400-twip column as measured by the list's own TextWidth, and
 * DrawProgressBar, which fills the done share of a target in cyan. FakeListBox measures text from
 * two set widths and keeps rows in a vector, so the expected blank counts follow by simple
 * arithmetic. FakeTarget records every box it is asked to fill. The failure tests check that a
 * refused call leaves every row as it was.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "settings/list_box_view.h"
#include "settings/progress_target.h"
#include "settings/value_helpers.h"

namespace orv::settings {
namespace {

// A list whose font gives every character `charTwips` and the blank `blankTwips`.
class FakeListBox : public ListBoxView {
public:
    // Width in twips of every character but the lone blank; tests change both widths to steer the
    // blank count.
    double charTwips = 100;
    double blankTwips = 50;
    int selected = -1;
    std::vector<std::string> rows;

    // The helper measures a single blank on its own, so " " gets blankTwips and any other text its
    // length times charTwips.
    double TextWidth(std::string_view text) const override {
        return text == " " ? blankTwips : static_cast<double>(text.size()) * charTwips;
    }
    int ListCount() const override { return static_cast<int>(rows.size()); }
    int ListIndex() const override { return selected; }
    void AddItem(std::string_view text) override { rows.emplace_back(text); }
    // Writing through at() throws on a row past the end instead of growing the list.
    void SetItemText(int index, std::string_view text) override { rows.at(index) = text; }
};

std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

TEST(PutAlignedListItem, PadsTheNumberToTheColumn) {
    struct Case {
        const char* text;
        Integer number;
        std::string row;
    };
    // 100 twips a character, 50 a blank: (2400 - 100 * len) / 50 blanks, at least 3.
    for (const auto& c : {Case{"Spiral", 25, "Spiral" + Blanks(36) + "25"}, Case{"", 0, Blanks(48) + "0"},
                          Case{"A", -7, "A" + Blanks(46) + "-7"},
                          Case{"TwentyTwoCharactersLng", 9999, "TwentyTwoCharactersLng" + Blanks(4) + "9999"},
                          Case{"TwentyThreeCharactersLo", 1, "TwentyThreeCharactersLo" + Blanks(3) + "1"},
                          Case{"A text far wider than the 2400 twips column", 5,
                               "A text far wider than the 2400 twips column" + Blanks(3) + "5"}}) {
        // For "Spiral": (2400 - 6 * 100) / 50 = 36 blanks; a 23-character text gives 1, which is
        // raised to the minimum of 3.
        FakeListBox list;
        // true adds a new row; false rewrites the selected one.
        EXPECT_TRUE(PutAlignedListItem(list, c.text, c.number, true));
        ASSERT_EQ(list.rows.size(), 1u);
        EXPECT_EQ(list.rows[0], c.row) << c.text;
    }
}

TEST(PutAlignedListItem, RoundsTheBlankCountHalvesToEven) {
    FakeListBox list;
    list.blankTwips = 80;
    list.charTwips = 200;  // "x": (2400 - 200) / 80 = 27.5 -> 28
    PutAlignedListItem(list, "x", 1, true);
    list.charTwips = 280;  // (2400 - 280) / 80 = 26.5 -> 26
    PutAlignedListItem(list, "x", 1, true);
    EXPECT_EQ(list.rows[0], "x" + Blanks(28) + "1");
    EXPECT_EQ(list.rows[1], "x" + Blanks(26) + "1");
}

TEST(PutAlignedListItem, RewritesOnlyTheSelectedRow) {
    FakeListBox list;
    list.rows = {"a", "b", "c"};
    list.selected = 1;
    // Rewriting keeps the other rows and the selection; "Ring" gets (2400 - 400) / 50 = 40 blanks.
    EXPECT_TRUE(PutAlignedListItem(list, "Ring", 40, false));
    EXPECT_EQ(list.rows, (std::vector<std::string>{"a", "Ring" + Blanks(40) + "40", "c"}));
    EXPECT_EQ(list.selected, 1);
}

TEST(PutAlignedListItem, FailsAndLeavesTheListUnchanged) {
    const std::vector<std::string> before{"a", "b"};
    struct Case {
        const char* why;
        int selected;
        double blankTwips;
        double charTwips;
        bool add;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& c :
         {Case{"no selection", -1, 50, 100, false}, Case{"selection past the end", 2, 50, 100, false},
          Case{"blank of width 0", 0, 0, 100, true}, Case{"blank of width 0", 0, 0, 100, false},
          Case{"blank of no number", 0, nan, 100, true}, Case{"text of no number", 0, 50, nan, true},
          Case{"more than 32767 blanks", 0, 0.01, 1, true}}) {
        FakeListBox list;
        list.rows = before;
        list.selected = c.selected;
        list.blankTwips = c.blankTwips;
        list.charTwips = c.charTwips;
        // A refused call returns false before touching any row, whether it adds or rewrites.
        EXPECT_FALSE(PutAlignedListItem(list, "x", 3, c.add)) << c.why;
        EXPECT_EQ(list.rows, before) << c.why;
    }
}

TEST(PutAlignedListItem, AnOverwideTextNeedsNoCountBeyond16Bits) {
    FakeListBox list;
    list.blankTwips = 0.001;  // k = (2400 - 1e6) / 0.001, far below -32768: still 3 blanks
    list.charTwips = 1e6;
    // The 16-bit limit only refuses large positive counts; a huge negative one still falls back to
    // 3 blanks.
    EXPECT_TRUE(PutAlignedListItem(list, "x", 3, true));
    EXPECT_EQ(list.rows.at(0), "x" + Blanks(3) + "3");
}

// One recorded FillBox call: its corners and colour.
struct Box {
    double x1, y1, x2, y2;
    Long colour;
};

// Target of a fixed 1320 by 240 scale that records each box instead of drawing.
class FakeTarget : public ProgressTarget {
public:
    double width = 1320;
    double height = 240;
    std::vector<Box> boxes;

    double ScaleWidth() const override { return width; }
    double ScaleHeight() const override { return height; }
    void FillBox(double x1, double y1, double x2, double y2, Long colour) override {
        boxes.push_back({x1, y1, x2, y2, colour});
    }
};

TEST(DrawProgressBar, FillsTheDoneShareInCyan) {
    struct Case {
        Integer done, total;
        double right;
    };
    // Right edge is width * done / total, kept within 0 and the width: 1 of 66 gives 20, 99 of 66
    // stays at 1320, and -5 stays at 0.
    for (const auto& c : {Case{66, 66, 1320}, Case{1, 66, 20}, Case{33, 66, 660}, Case{0, 66, 0},
                          Case{99, 66, 1320}, Case{-5, 66, 0}}) {
        FakeTarget target;
        DrawProgressBar(&target, c.done, c.total);
        ASSERT_EQ(target.boxes.size(), 1u) << c.done;
        const Box& b = target.boxes[0];
        // The box always starts at the top left and spans the full height.
        EXPECT_EQ(b.x1, 0);
        EXPECT_EQ(b.y1, 0);
        EXPECT_DOUBLE_EQ(b.x2, c.right) << c.done;
        EXPECT_EQ(b.y2, 240);
        EXPECT_EQ(b.colour, ComposeColor(0, 255, 255));
    }
}

TEST(DrawProgressBar, DrawsNothingWithoutTargetTotalOrSize) {
    // A null target, a zero total or a width that is not a number each draws nothing.
    DrawProgressBar(nullptr, 3, 66);  // nothing happens, nothing fails
    FakeTarget target;
    DrawProgressBar(&target, 3, 0);
    target.width = std::numeric_limits<double>::quiet_NaN();
    DrawProgressBar(&target, 3, 66);
    EXPECT_TRUE(target.boxes.empty());
}

}  // namespace
}  // namespace orv::settings
