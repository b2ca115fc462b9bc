#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <functional>
#include <memory>

#include "../support/event_waits.h"
#include "../support/ui_test_session.h"
#include "backdrop_test_support.h"
#include "engine/random.h"
#include "ui/dialogs/about_credits.h"
#include "ui/dialogs/credits_window.h"

namespace orv::ui::dialogs {
namespace {

using dialogs::testing::WriteWindowImage;
using ui::testing::When;

TEST(CreditsRulesTest, InputsAreClampedWhenTheAnimationStarts) {
    struct Case {
        StarfieldInputs given, expected;
    };
    const Case cases[] = {
        {{5, 0.0f, 0.0f}, {10, 0.0025f, 0.5f}},
        {{500, 1.0f, 20.0f}, {200, 0.25f, 10.0f}},
        {{150, 0.005f, 2.0f}, {150, 0.005f, 2.0f}},
        {{-3, -1.0f, -1.0f}, {10, 0.0025f, 0.5f}},
    };
    for (const Case& c : cases) {
        const StarfieldInputs got = ClampStarfieldInputs(c.given);
        EXPECT_EQ(got.starCount, c.expected.starCount);
        EXPECT_EQ(got.starSpeed, c.expected.starSpeed);
        EXPECT_EQ(got.scrollStep, c.expected.scrollStep);
    }
}

// A star on the square's edge or exactly at the nearest depth lives on; one just beyond is born
// again at depth 1 in the same frame.
TEST(CreditsRulesTest, StarsLiveUpToTheEdgeAndTheNearestDepth) {
    struct Case {
        Single x, z, speed;
        bool lives;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 0.0f, true},      // plotted at exactly 1
        {0.5001f, 0.5f, 0.0f, false},  // just beyond
        {-0.5f, 0.5f, 0.0f, true},     // exactly -1
        {0.0f, 0.02f, 0.0f, true},     // exactly the nearest depth
        {0.0f, 0.0199f, 0.0f, false},  // nearer
        {0.0f, 0.01f, 0.25f, false},   // a depth below 0 is never divided by
    };
    engine::Random random(7);
    for (const Case& c : cases) {
        Starfield field;
        field.Resize(1);
        field.X[0] = c.x;
        field.Y[0] = 0;
        field.Z[0] = c.z;
        field.Advance(0, c.speed, random);
        if (c.lives) {
            EXPECT_EQ(field.Z[0], c.z - c.speed);
            EXPECT_EQ(field.PX[0], c.x / field.Z[0]);
        } else {
            EXPECT_EQ(field.Z[0], 1.0f) << c.x << " at " << c.z;
            EXPECT_EQ(field.PX[0], field.X[0]);
        }
    }
    Starfield nearest;
    nearest.Resize(1);
    nearest.Z[0] = 0.02f;
    EXPECT_EQ(nearest.DotWidth(0), 50);
}

TEST(CreditsRulesTest, HeadingsAndEntriesAreCutAndSized) {
    const std::string heading45(45, 'h');
    const std::string entry60 = "  " + std::string(60, 'e') + "  ";
    const std::vector<CreditLine> lines = CreditLines({"", "   ", "  Title  ", heading45, entry60}, 15);
    ASSERT_EQ(lines.size(), 5u + 2 + 1 + 1 + 2 + 1);
    EXPECT_EQ(lines[0].text, "Orrivane");
    EXPECT_EQ(lines[0].size, 18);
    // The maker's name is one word: it stands whole on one line.
    EXPECT_EQ(lines[2].text, "Lumentarc");
    EXPECT_EQ(lines[2].size, 14);
    EXPECT_EQ(lines[4].text, "Version 4.1a");
    auto at = [&](std::size_t i) { return std::make_pair(lines[i].text, lines[i].size); };
    // An empty line is a heading: a spacer and an empty heading line.
    EXPECT_EQ(at(5), std::make_pair(std::string(), 8));
    EXPECT_EQ(at(6), std::make_pair(std::string(), 10));
    // Blanks only: an entry of five blanks.
    EXPECT_EQ(at(7), std::make_pair(std::string(5, ' '), 8));
    // A line with a leading blank is an entry, trimmed.
    EXPECT_EQ(at(8), std::make_pair(std::string("     Title"), 8));
    EXPECT_EQ(at(10), std::make_pair(std::string(30, 'h'), 10));
    EXPECT_EQ(at(11), std::make_pair("     " + std::string(40, 'e'), 8));

    EXPECT_EQ(CreditLines({}, 12)[0].size, 20);
}

TEST(CreditsRulesTest, TextWrapsOnlyOnceItsBottomHasPassedTheFrameTop) {
    EXPECT_EQ(NextCreditsTop(-100, 100, 300, 2), -102);  // exactly minus its height: one more step
    EXPECT_EQ(NextCreditsTop(-102, 100, 300, 2), 290);
    EXPECT_EQ(NextCreditsTop(290, 100, 300, 0.5), 289.5);
}

TEST(CreditsRulesTest, LayoutBelowTheLeastSizeIsLeftAlone) {
    EXPECT_FALSE(LayoutCredits(QSize(200, 300), 250, QSize(64, 23)));
    EXPECT_FALSE(LayoutCredits(QSize(300, 159), 250, QSize(64, 23)));
    const auto layout = LayoutCredits(QSize(800, 600), 250, QSize(64, 24));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->field, QRect(0, 0, 800, 600));
    EXPECT_EQ(layout->frame, QRect(275, 45, 250, 510));
    EXPECT_EQ(layout->dismiss, QRect(368, 570, 64, 24));
}

// The window itself: its starfield runs and its text rises until it is closed, by any way.
class CreditsWindowTest : public ::testing::TestWithParam<const char*> {
protected:
    std::unique_ptr<ui::testing::TestSession> s = std::make_unique<ui::testing::TestSession>();
    ui::testing::FakePropertiesView view;
    dialogs::testing::ModalWatchdog watchdog;
};

TEST_P(CreditsWindowTest, AnyWayOfClosingEndsTheAnimationFirst) {
    const std::string how = GetParam();
    s->ctx.Pacing.FrameDelay = 20;
    CreditsWindow window(s->ui, view, nullptr);
    window.FormLet(150, 0.02f, 10.0f, AboutCreditLines());
    double startTop = 0;
    bool ranWhenClosing = false;
    const auto close = [&] {
        ranWhenClosing = window.AnimationRunning();
        if (how == "OK") {
            WriteWindowImage(window, "credits-mid-scroll");
            window.findChild<QPushButton*>("cmdDismiss")->click();
        } else if (how == "Esc") {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&window, &esc);
        } else {
            window.close();  // as the window manager's close (Alt+F4)
        }
        // The window stays until the animation has returned from its frame wait.
        EXPECT_TRUE(window.isVisible());
    };
    // Closed once the text has risen from where it stood when the animation started; OK waits
    // longer, for a picture of the text halfway up its frame.
    When(
        &window, [&] { return window.AnimationRunning(); },
        [&] {
            startTop = window.CreditsTop();
            const double risen =
                how == "OK" ? window.findChild<QWidget*>("picFrame")->height() / 2.0 : startTop;
            When(
                &window, [&, risen] { return window.CreditsTop() < risen; }, close, "the text to rise");
        },
        "the animation to start");
    window.exec();

    EXPECT_TRUE(ranWhenClosing);
    EXPECT_FALSE(window.AnimationRunning());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(s->ctx.Flags.StopFlag);
    EXPECT_LT(window.CreditsTop(), startTop);  // the text rose
}

INSTANTIATE_TEST_SUITE_P(Closing, CreditsWindowTest, ::testing::Values("OK", "Esc", "WindowManager"));

}  // namespace
}  // namespace orv::ui::dialogs
