// Editing the page's boxes: arrow steps, typed lengths and the clamps on losing the focus.
#include <QTest>

#include "galaxy_page_fixture.h"

namespace orv::ui::properties::testing {
namespace {

// Declaring type(int, const char*) here hides the fixture's type(int) accessor inside this class,
// so the tests below work only through box text and never read a stored galaxy type.
class GalaxyPageFieldsTest : public GalaxyPageTest {
protected:
    void arrow(int index, Qt::Key key) { QTest::keyClick(box(index), key); }
    // The box is cleared and then fed key by key, so the box's own input filtering applies;
    // SetGalaxyText puts text in directly and is not filtered.
    void type(int index, const char* text) {
        box(index)->clear();
        QTest::keyClicks(box(index), text);
    }
    // The lostFocus signal is emitted by hand, so the clamp runs without moving real focus in a
    // window that is never shown.
    void leave(int index) { emit box(index)->lostFocus(); }
};

TEST_F(GalaxyPageFieldsTest, ArrowKeysStepWithinTheSpinnerRange) {
    // Under the nebula layout box 4 holds the control-point steps, whose spinner tops out at 9999
    // in the cases below.
    page.SetGalaxyStyleLayout(4);
    struct Case {
        int index;
        const char* start;
        Qt::Key key;
        const char* result;
    };
    // Steps stop at the range ends: 29995 up reaches 30000 and goes no further, and 5 down lands
    // on the floor of 1. A start above the top is not clamped first, so 99999 down gives 99989.
    for (const Case& c :
         {Case{0, "29995", Qt::Key_Up, "30000"}, Case{0, "30000", Qt::Key_Up, "30000"},
          Case{0, "5", Qt::Key_Down, "1"}, Case{1, "", Qt::Key_Up, "10"}, Case{95, "357", Qt::Key_Up, "359"},
          Case{95, "3", Qt::Key_Down, "0"}, Case{4, "500", Qt::Key_Up, "501"},
          Case{4, "9999", Qt::Key_Up, "9999"}, Case{0, "99999", Qt::Key_Down, "99989"}}) {
        page.SetGalaxyText(c.index, c.start);
        arrow(c.index, c.key);
        EXPECT_EQ(page.GalaxyText(c.index), c.result) << c.index << " " << c.start;
    }
}

TEST_F(GalaxyPageFieldsTest, TypingIsLimitedButCodeIsNot) {
    // Under style 0, box 3 takes only two characters, box 8 takes one decimal point and box 9
    // takes digits only.
    page.SetGalaxyStyleLayout(0);
    type(3, "123");
    EXPECT_EQ(page.GalaxyText(3), "12");
    type(8, "1.2.3");  // one decimal point
    EXPECT_EQ(page.GalaxyText(8), "1.23");
    type(9, "1.5");  // digits only
    EXPECT_EQ(page.GalaxyText(9), "15");
    page.SetGalaxyText(11, "500");  // put in by code: kept whole
    EXPECT_EQ(page.GalaxyText(11), "500");
    // Under the nebula layout, box 4 takes four characters, so the fifth typed digit is dropped.
    page.SetGalaxyStyleLayout(4);
    type(4, "12345");
    EXPECT_EQ(page.GalaxyText(4), "1234");
}

TEST_F(GalaxyPageFieldsTest, LeavingABoxClampsItToItsRange) {
    struct Case {
        int style;
        int index;
        const char* typed;
        const char* clamped;
    };
    // The range depends on the style: box 6 clamps 500 to 100 under style 0 but keeps it under
    // style 7. Box 93 gives 360 under style 0 but keeps 500 under style 4. An empty box takes its
    // floor, which is 1 for box 0 and 0 for box 10.
    for (const Case& c : {Case{0, 0, "", "1"}, Case{0, 10, "", "0"}, Case{2, 3, "2", "4"},
                          Case{7, 6, "500", "500"}, Case{0, 6, "500", "100"}, Case{0, 93, "500", "360"},
                          Case{4, 93, "500", "500"}, Case{0, 45, "1", "0.9999"}, Case{0, 45, "0.05", "0.1"},
                          Case{0, 49, "1.5", "1"}, Case{0, 41, "0", "1"}}) {
        page.SetGalaxyStyleLayout(c.style);
        list("cboGalStyle")->setCurrentIndex(c.style);
        page.SetGalaxyText(c.index, c.typed);
        leave(c.index);
        EXPECT_EQ(page.GalaxyText(c.index), c.clamped) << c.style << " " << c.index << " " << c.typed;
    }
}

}  // namespace
}  // namespace orv::ui::properties::testing
