/*
 * Tests how a window's place, size and state are written to a settings section and read back, both
 * through the show-and-save path and through the pure text and rectangle helpers. The Placement
 * fixture gives each test a fresh in-memory store behind a Registry, so values written by one test
 * are never seen by the next. Stored rectangles are text in twips, converted through kTwips, and
 * KeepOnScreen is checked against made-up screen lists so its results do not depend on the
 * machine's displays.
 */
#include "shell/forms/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <memory>

#include "platform/memory_store.h"
#include "settings/registry.h"
#include "tests/shell/forms/qt_test_app.h"

namespace orv::shell::forms {
namespace {

// At 15 twips per pixel on both axes, 80 pixels is written as 1200 twips, the five-digit field
// "01200".
constexpr TwipsPerPixel kTwips{15, 15};
constexpr std::string_view kSection = "General\\Levels";

class Placement : public testing::WidgetTest {
protected:
    std::unique_ptr<QWidget> newWindow() {
        auto window = std::make_unique<QWidget>();
        window->resize(400, 300);
        return window;
    }

    std::string stored(std::string_view name) { return registry.GetSettingString(kSection, name, "<none>"); }
    void store(std::string_view name, std::string_view value) {
        registry.RegWriteString(kSection, name, value);
    }

    // Works out where a centred window should land, using the frame size so decorations count. For
    // example, a 1920x1080 screen and a 400x300 frame give (760, 390).
    QPoint centred(const QWidget& window) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize size = window.frameGeometry().size();
        return screen.topLeft() +
               QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
    }

    // Members are built in declaration order, so the store must stay above the registry that is
    // built on it.
    platform::MemoryStore memory;
    settings::Registry registry{memory};
};

TEST_F(Placement, RoundTripKeepsPlaceAndSize) {
    auto window = newWindow();
    window->move(120, 80);
    window->resize(400, 300);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QPoint place = window->pos();
    const QSize size = window->size();
    SaveWindowState(*window, kSection, registry, kTwips);
    window->close();
    window.reset();

    // "0" is the state written for an ordinary, not maximised window.
    EXPECT_EQ(stored("WindowState"), "0");
    EXPECT_EQ(stored("WindowSize"), PlacementText(QRect(place, size), kTwips));

    auto reopened = newWindow();
    // The different size makes the test fail unless the restore sets the size from the store.
    reopened->resize(200, 100);
    RestoreWindowState(*reopened, kSection, registry, kTwips);
    reopened->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(reopened.get()));
    EXPECT_EQ(reopened->pos(), place);
    EXPECT_EQ(reopened->size(), size);
    EXPECT_FALSE(reopened->isMaximized());
}

TEST_F(Placement, MaximisedAndMinimisedWindows) {
    auto window = newWindow();
    window->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    SaveWindowState(*window, kSection, registry, kTwips);
    // A maximised window is written as "2", together with its maximised rectangle.
    EXPECT_EQ(stored("WindowState"), "2");
    EXPECT_EQ(stored("WindowSize"), PlacementText(QRect(window->pos(), window->size()), kTwips));

    auto reopened = newWindow();
    RestoreWindowState(*reopened, kSection, registry, kTwips);
    reopened->show();
    EXPECT_TRUE(reopened->isMaximized());

    // A minimised window is stored as "0" and keeps the rectangle stored before.
    store("WindowSize", "01200009000960007200");
    reopened->showMinimized();
    SaveWindowState(*reopened, kSection, registry, kTwips);
    EXPECT_EQ(stored("WindowState"), "0");
    EXPECT_EQ(stored("WindowSize"), "01200009000960007200");
}

TEST(PlacementText, FieldsKeepTheirPositions) {
    struct Case {
        QRect frame;
        const char* text;
    };
    // Each text is four five-digit fields, x, y, width and height, in twips. For the first case,
    // 80*15=1200, 60*15=900, 640*15=9600 and 480*15=7200.
    const Case cases[] = {
        {QRect(80, 60, 640, 480), "01200009000960007200"},
        {QRect(-30, -5, 400, 300), "00000000000600004500"},    // dragged off the left and top
        {QRect(7000, 100, 400, 300), "99999015000600004500"},  // beyond 99999 twips: clamped
        {QRect(10, 10, 7000, 300), "00150001509999904500"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlacementText(c.frame, kTwips), c.text);
    EXPECT_EQ(PlacementRect(cases[0].text, kTwips), cases[0].frame);
    // Missing fields read as 0.
    EXPECT_EQ(PlacementRect("0120000900", kTwips), QRect(80, 60, 0, 0));  // missing fields read 0
    // The short third field "0960" is 960 twips, which is 64 pixels.
    EXPECT_EQ(PlacementRect("01200009000960", kTwips), QRect(80, 60, 64, 0));
    // A malformed first field does not shift the fields after it.
    EXPECT_EQ(PlacementRect("1e009009000960007200", kTwips),
              QRect(6667, 60, 640, 480));  // a field is read alone
}

TEST_F(Placement, StoredRectangleIsApplied) {
    store("WindowState", "0");
    // The spaces around the stored text do not stop it being read.
    store("WindowSize", " 01200009000960007200 ");
    auto sizable = newWindow();
    RestoreWindowState(*sizable, kSection, registry, kTwips);
    EXPECT_EQ(sizable->pos(), QPoint(80, 60));
    EXPECT_EQ(sizable->size(), QSize(640, 480));

    // A fixed-size window gets its place back but keeps its size.
    auto fixed = newWindow();
    fixed->setFixedSize(300, 200);
    RestoreWindowState(*fixed, kSection, registry, kTwips);
    EXPECT_EQ(fixed->pos(), QPoint(80, 60));
    EXPECT_EQ(fixed->size(), QSize(300, 200));

    // With state 0 and no rectangle the window stays where its design put it.
    store("WindowSize", "");
    auto designed = newWindow();
    designed->move(33, 44);
    RestoreWindowState(*designed, kSection, registry, kTwips);
    EXPECT_EQ(designed->pos(), QPoint(33, 44));
}

TEST_F(Placement, WindowWithNothingValidStoredIsCentred) {
    // The first pass stores no state at all, which works because the fixture's store starts empty.
    // Every other state here is neither "0" nor "2", so the stored rectangle must be ignored.
    for (const char* state : {"<nothing>", "1", "3", "-1", "abc"}) {
        if (std::string_view(state) != "<nothing>") store("WindowState", state);
        store("WindowSize", "00000000000600004500");
        auto window = newWindow();
        // The centre is taken before the restore, from the window's unrestored size.
        const QPoint centre = centred(*window);
        RestoreWindowState(*window, kSection, registry, kTwips);
        window->show();
        EXPECT_FALSE(window->isMinimized() || window->isMaximized()) << state;
        EXPECT_EQ(window->pos(), centre) << state;
    }
}

TEST_F(Placement, CenteringLeavesMaximisedWindowsAlone) {
    auto window = newWindow();
    window->setWindowState(Qt::WindowMaximized);
    const QPoint place = window->pos();
    CenterForm(*window);
    EXPECT_EQ(window->pos(), place);
    EXPECT_TRUE(window->isMaximized());
}

TEST_F(Placement, RestoredWindowStaysOnAScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    store("WindowState", "0");
    // An x and y of 99999 twips is about 6666 pixels, which is off any likely screen. The window
    // must be pulled back while its 400x300 size is kept.
    store("WindowSize", "99999999990600004500");
    auto window = newWindow();
    RestoreWindowState(*window, kSection, registry, kTwips);
    EXPECT_TRUE(screen.contains(QRect(window->pos(), window->size())))
        << screen.width() << "x" << screen.height();
    EXPECT_EQ(window->size(), QSize(400, 300));
}

TEST(KeepOnScreen, MovesOnlyWindowsThatCannotBeSeen) {
    // The two screens sit side by side, so their joined width runs to x=3200. At x=3180 only 20
    // pixels show, and the window is moved to 3200-400=2800. At x=3300 it is on no screen, so it
    // goes to the primary's right edge, 1920-400=1520.
    const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct Case {
        QRect frame;
        QRect placed;
    };
    const Case cases[] = {
        {QRect(2000, 100, 800, 600), QRect(2000, 100, 800, 600)},  // on the second screen
        {QRect(1900, 100, 400, 300), QRect(1900, 100, 400, 300)},  // across both
        {QRect(-300, 50, 400, 300), QRect(-300, 50, 400, 300)},    // 100 pixels still on screen
        {QRect(3180, 100, 400, 300), QRect(2800, 100, 400, 300)},  // a 20-pixel sliver: pulled in
        {QRect(3300, 100, 400, 300), QRect(1520, 100, 400, 300)},  // off every screen: primary
        {QRect(100, -500, 400, 300), QRect(100, 0, 400, 300)},
        {QRect(5000, 5000, 2500, 1500), QRect(0, 0, 1920, 1080)},  // shrunk to the screen
        {QRect(10, 10, 20, 20), QRect(10, 10, 20, 20)},            // small windows need less
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepOnScreen(c.frame, screens), c.placed) << c.frame.x() << "," << c.frame.y();
    // With no screens at all, the frame comes back unchanged.
    EXPECT_EQ(KeepOnScreen(QRect(9000, 0, 10, 10), {}), QRect(9000, 0, 10, 10));
}

}  // namespace
}  // namespace orv::shell::forms
