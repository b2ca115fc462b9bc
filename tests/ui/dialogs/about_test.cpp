/*
 * Tests the About window and its helpers against a TestSession whose tables and engine context
 * hold a user's unsaved edits. SetUpUser seeds those edits, a copy of the tables and an
 * EngineSnapshot are taken before the window runs, and ExpectSameTables and ExpectSame compare
 * them afterwards. Window tests pass callbacks to WhenModal and When before ShowAbout, which
 * returns only once the About window has closed. The callbacks act on the window while it is open,
 * each waiting for its condition (the demo playing, the credits animating). Further tests cover
 * the clickable address labels, OpenWebAddress's report when an address cannot be opened, and the
 * length limits of the credit lines.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "../support/event_waits.h"
#include "../support/ui_test_session.h"
#include "backdrop_test_support.h"
#include "engine/test_doubles.h"
#include "shell/framebuffer_view.h"
#include "ui/common/web_pages.h"
#include "ui/dialogs/about_credits.h"
#include "ui/dialogs/about_window.h"
#include "ui/dialogs/credits_window.h"

namespace orv::ui::dialogs {
namespace {

using dialogs::testing::Click;
using dialogs::testing::WhenModal;
using dialogs::testing::WriteWindowImage;
using settings::testing::ExpectSameTables;
using ui::testing::When;

// The engine state a window underneath the About window relies on.
struct EngineSnapshot {
    // The colour tables are copied whole into their own heap object, so later writes to the
    // context cannot change the snapshot.
    explicit EngineSnapshot(const engine::EngineContext& ctx)
        : colours(std::make_unique<engine::ColourTables>(ctx.Colours)),
          frameDelay(ctx.Pacing.FrameDelay),
          focalLength(ctx.Display.ActiveFocalLength),
          surface(ctx.Display.SurfaceDC),
          scale(ctx.Display.ProjectionScale),
          stars(ctx.Universe.Stars) {}

    // The tables are compared with == inside EXPECT_TRUE, so a mismatch reports only "false", not
    // which entry differs.
    void ExpectSame(const engine::EngineContext& ctx) const {
        EXPECT_TRUE(colours->PaletteTable == ctx.Colours.PaletteTable);
        EXPECT_TRUE(colours->TypeHueWheels == ctx.Colours.TypeHueWheels);
        EXPECT_TRUE(colours->UniverseHueWheel == ctx.Colours.UniverseHueWheel);
        EXPECT_EQ(frameDelay, ctx.Pacing.FrameDelay);
        EXPECT_EQ(focalLength, ctx.Display.ActiveFocalLength);
        EXPECT_EQ(surface, ctx.Display.SurfaceDC);
        EXPECT_EQ(scale, ctx.Display.ProjectionScale);
        EXPECT_EQ(stars, ctx.Universe.Stars);
    }

    std::unique_ptr<engine::ColourTables> colours;
    settings::Long frameDelay;
    settings::Single focalLength;
    // Held as an address and compared by identity, so the window must hand back the very surface
    // it found, not an equal one.
    engine::PixelSurface* surface;
    settings::Single scale;
    settings::Integer stars;
};

// A user in the middle of editing: factory set 1 with unsaved changes, and an engine set up for
// a preview of the properties window.
void SetUpUser(ui::testing::TestSession& s, shell::HostSurface& propertiesPreview) {
    // Set 1 rather than set 0, so a demo that loads factory set 0 leaves visible traces, and the
    // renamed galaxy 3 shows whether the unsaved edit survived.
    settings::LoadFactorySet(s.tables, s.factory, 1);
    s.tables.GalaxyTypes[3].UniGalName = "Unsaved galaxy";
    s.tables.GalaxyTypes[3].Radius = 4321;
    s.tables.Composites[2].CompGalName = "Unsaved composite";
    s.ctx.Pacing.FrameDelay = 77;
    s.ctx.Display.ActiveFocalLength = 2.5f;
    // Points the engine at the caller's surface, so that object must stay alive for as long as the
    // context is used.
    s.ctx.Display.SurfaceDC = &propertiesPreview;
    s.ctx.Display.ProjectionScale = 123.0f;
    s.ctx.Universe.Stars = 555;
    s.ctx.Colours.PaletteTable[7][100] = 0x123456;
    s.ctx.Colours.UniverseHueWheel[3] = 0x654321;
}

// Entry 3 is the one SetUpUser renamed, so this is false while the user's unsaved record is still
// loaded.
bool HoldsFactorySetZero(const ui::testing::TestSession& s) {
    return s.tables.GalaxyTypes[0].UniGalName == s.factory.FactoryGalaxyNames[0][0] &&
           s.tables.GalaxyTypes[3].UniGalName == s.factory.FactoryGalaxyNames[0][3];
}

TEST(AboutDemoTest, PlaysTheCompositesInTurnAndGivesEverythingBack) {
    auto s = std::make_unique<ui::testing::TestSession>();
    engine::FakeFrameHost host;
    engine::Random random(3);
    // A separate context over the session's registry and tables; the four engine parts copied
    // below give it the same user state as s->ctx.
    auto ctx = std::make_unique<engine::EngineContext>(host, random, s->registry, s->tables);
    shell::HostSurface propertiesPreview;
    SetUpUser(*s, propertiesPreview);
    ctx->Pacing = s->ctx.Pacing;
    ctx->Display = s->ctx.Display;
    ctx->Universe = s->ctx.Universe;
    ctx->Colours = s->ctx.Colours;
    // Taken after SetUpUser, so the edits, not the factory values, are what must come back.
    const auto user = std::make_unique<settings::SettingsTables>(s->tables);
    const EngineSnapshot engineBefore(*ctx);

    shell::HostSurface picture;
    picture.Resize(140, 136);
    AboutDemo demo(*ctx, s->factory);
    std::vector<int> played;
    demo.onComposite = [&](settings::Integer index) {
        EXPECT_TRUE(HoldsFactorySetZero(*s));
        // The demo must draw into the surface it was given, not the preview the user had set up.
        EXPECT_EQ(ctx->Display.SurfaceDC, &picture);
        played.push_back(index);
        // Each composite ends after its first frame; the seventeenth ends the demo.
        ctx->Flags.EffectAbortFlag = true;
        if (played.size() == 17) ctx->Flags.StopFlag = true;
    };
    demo.RunDemo(picture);

    // Sixteen composites, 0 to 15, and the seventeenth call is index 0 again, so the demo wraps
    // around to the first.
    const std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};
    EXPECT_EQ(played, expected);
    EXPECT_FALSE(demo.Running());
    ExpectSameTables(*user, s->tables);
    EXPECT_EQ(s->tables.GalaxyTypes[3].Radius, 4321);
    engineBefore.ExpectSame(*ctx);
}

// Parameterised by the way the window is closed; the TEST_F tests reuse the fixture without
// calling GetParam.
class AboutWindowTest : public ::testing::TestWithParam<const char*> {
protected:
    // SetUpUser runs before both snapshots so they include the edits; the presenter is set so the
    // test can check it is restored afterwards.
    void SetUp() override {
        SetUpUser(*s, propertiesPreview);
        s->host.SetPresenter(&propertiesView);
        user = std::make_unique<settings::SettingsTables>(s->tables);
        engineBefore = std::make_unique<EngineSnapshot>(s->ctx);
    }

    void ExpectEverythingBack() {
        ExpectSameTables(*user, s->tables);
        EXPECT_EQ(s->tables.GalaxyTypes[3].Radius, 4321);
        engineBefore->ExpectSame(s->ctx);
        EXPECT_EQ(s->host.Presenter(), &propertiesView);
        // A set stop flag shows the demo was told to stop rather than left playing.
        EXPECT_TRUE(s->ctx.Flags.StopFlag);
    }

    std::unique_ptr<ui::testing::TestSession> s = std::make_unique<ui::testing::TestSession>();
    ui::testing::FakePropertiesView view;
    shell::HostSurface propertiesPreview;
    shell::FramebufferView propertiesView;
    std::unique_ptr<settings::SettingsTables> user;
    std::unique_ptr<EngineSnapshot> engineBefore;
    dialogs::testing::ModalWatchdog watchdog;
};

// Sends only the key press, synchronously and straight to the window, with no release.
void Key(QWidget& window, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
}

// However the window is closed while its demo plays, the demo stops first and the user's records
// and the engine's state come back.
TEST_P(AboutWindowTest, ClosingWhileTheDemoPlaysGivesEverythingBack) {
    const std::string how = GetParam();
    bool played = false;
    WhenModal<AboutWindow>([&](AboutWindow& w) {
        When(
            &w, [&] { return w.DemoRunning(); },
            [&] {
                // Recorded inside the callback because the demo's state can only be observed while
                // it plays.
                played = w.DemoRunning() && HoldsFactorySetZero(*s);
                if (how == "OK") {
                    WriteWindowImage(w, "about-demo");
                    Click(w, "cmdDismiss");
                } else if (how == "Enter") {
                    Key(w, Qt::Key_Return);
                } else if (how == "Esc") {
                    Key(w, Qt::Key_Escape);
                } else {
                    w.close();  // as the window manager's close (Alt+F4)
                }
                EXPECT_TRUE(w.isVisible()) << "the window waits for the demo to return";
            },
            "the demo to start");
    });
    ShowAbout(s->ui, view);

    EXPECT_TRUE(played);
    ExpectEverythingBack();
}

INSTANTIATE_TEST_SUITE_P(Closing, AboutWindowTest, ::testing::Values("OK", "Enter", "Esc", "WindowManager"));

TEST_F(AboutWindowTest, ClosedBeforeTheDemoStartsGivesEverythingBack) {
    // Closes at the first chance, before DemoRunning can become true.
    WhenModal<AboutWindow>([&](AboutWindow& w) { w.close(); });
    ShowAbout(s->ui, view);
    ExpectEverythingBack();
}

// The credits window (opened with Enter on its focused button) suspends the demo; when it closes, the
// composite that was playing ends at once and the demo goes on with the next one.
TEST_F(AboutWindowTest, CreditsSuspendTheDemoWhichGoesOnWithTheNextComposite) {
    std::vector<int> playedAfterCredits;
    bool creditsOpened = false;
    WhenModal<AboutWindow>([&](AboutWindow& w) {
        When(
            &w, [&] { return w.DemoRunning(); },
            [&] {
                EXPECT_EQ(w.Demo().DemoIndex(), 0);
                // Replaced here, after composite 0 has started, so only composites played after
                // the credits are recorded.
                w.Demo().onComposite = [&](settings::Integer index) { playedAfterCredits.push_back(index); };
                WhenModal<CreditsWindow>([&](CreditsWindow& credits) {
                    creditsOpened = true;
                    When(
                        &credits, [&] { return credits.AnimationRunning(); },
                        [&] {
                            // Registered before the credits are dismissed, so it runs once the
                            // About window is modal again, and it waits for the resumed demo's
                            // first composite before closing.
                            WhenModal<AboutWindow>([&](AboutWindow& again) {
                                When(
                                    &again, [&] { return !playedAfterCredits.empty(); },
                                    [&] {
                                        EXPECT_TRUE(again.DemoRunning());
                                        // The demo resumed rather than stopped when the credits
                                        // closed.
                                        EXPECT_FALSE(s->ctx.Flags.StopFlag);
                                        Click(again, "cmdDismiss");
                                    },
                                    "the demo's next composite");
                            });
                            Click(credits, "cmdDismiss");
                        },
                        "the credits' animation to start");
                });
                // Enter on the focused credits button presses it, as a click does.
                auto* credits = w.findChild<QPushButton*>("cmdCredits");
                credits->setFocus();
                QTest::keyClick(credits, Qt::Key_Return);
            },
            "the demo to start");
    });
    ShowAbout(s->ui, view);

    EXPECT_TRUE(creditsOpened);
    ASSERT_FALSE(playedAfterCredits.empty());
    // 1, not 0: the composite interrupted by the credits is not played again.
    EXPECT_EQ(playedAfterCredits.front(), 1);
    ExpectEverythingBack();
}

// The address labels take the clicks the other texts let through, and show the link pointer.
TEST_F(AboutWindowTest, WebAddressesTakeClicks) {
    // Built without being shown; the label attributes are set at construction.
    AboutWindow window(s->ui, view);
    for (const int index : {4, 5, 6, 7}) {
        auto* label = window.form().get<QLabel>("lblWeb", index);
        EXPECT_FALSE(label->testAttribute(Qt::WA_TransparentForMouseEvents)) << index;
        EXPECT_EQ(label->cursor().shape(), Qt::WhatsThisCursor) << index;
    }
    // Label 0 is one of the texts that let clicks through.
    EXPECT_TRUE(window.form().get<QLabel>("lblWeb", 0)->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Q_OBJECT and the slot let QDesktopServices call "open" by name; the moc include at the end of
// the file builds it.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

// An address the desktop opens says nothing; one it cannot open says so with the address.
TEST(WebPagesTest, AnAddressThatCannotBeOpenedIsReported) {
    settings::testing::ShownMessages messages;
    UrlCatcher catcher;
    // Routes https addresses to the catcher, so no browser is started.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    EXPECT_TRUE(OpenWebAddress("https://example.org/orrivane", messages));
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl("https://example.org/orrivane")});
    EXPECT_TRUE(messages.texts.empty());

    // The handler is gone, so this call goes to the platform and fails.
    EXPECT_FALSE(OpenWebAddress("https://example.org/faq", messages));  // no browser offscreen
    EXPECT_EQ(messages.texts, std::vector<std::string>{
                                  "The Web Page could not be reached.\n\nURL:  https://example.org/faq"});
}

TEST(AboutCreditsTest, LinesFitTheCreditsWindowAndEndWithTheCopyright) {
    const std::vector<std::string> lines = AboutCreditLines();
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        // A line starting with a space is an entry and may use 41 bytes; any other line, including
        // an empty one, gets 30.
        const bool entry = !line.empty() && line.front() == ' ';
        EXPECT_LE(line.size(), entry ? 41u : 30u) << line;
    }
    EXPECT_EQ(lines.back(), CopyrightLine());
}

}  // namespace
}  // namespace orv::ui::dialogs

#include "about_test.moc"
