#include "ui/properties/property_previews.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/event_waits.h"
#include "../support/lit_pixels.h"
#include "../support/ui_test_session.h"
#include "engine/display.h"
#include "engine/galaxy_preview.h"
#include "settings/factory_galaxy_types.h"
#include "shell/forms/window_access.h"
#include "shell/framebuffer_view.h"

namespace orv::ui::properties {
namespace {

using shell::forms::Form;

// The accessible name is what a screen reader announces, so a caption drawn on two lines can be
// checked as it is read.
QString NameOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}
using testing::FakePropertiesView;
using testing::LitPixels;
using testing::TestSession;
using testing::When;

struct Message {
    std::string text, title;
    settings::MessageIcon icon;
    settings::MessageButtons buttons;
};

// Keeps every message it is asked to show and answers Ok at once, so tests can inspect the text,
// title, icon and buttons without a dialog appearing.
class RecordedMessages : public settings::MessageBoxHost {
public:
    std::vector<Message> shown;
    settings::MessageResult Show(std::string_view text, std::string_view title, settings::MessageIcon icon,
                                 settings::MessageButtons buttons) override {
        shown.push_back({std::string(text), std::string(title), icon, buttons});
        return settings::MessageResult::Ok;
    }
};

// The order matches PreviewKind: the kind's integer value indexes this array in Button and in the
// constructor.
constexpr const char* kButtonNames[] = {"cmdPreviewGal", "cmdPreviewComp", "cmdPreviewUni"};

// A small window with the controls the previews use, standing in for the properties window: Esc
// presses its cancel button; a close while a preview runs never reaches its close event.
class StandInWindow final : public QWidget, public PreviewWindow {
public:
    StandInWindow(shell::ShellSession& session, const settings::UniversePage& page) : page_(page) {
        resize(640, 300);
        setWindowTitle("Galaxy Properties");
        QMenu* file = new QMenu("&File", this);
        form_.add("mnuFile", -1, file->menuAction());
        // Only items 0 and 5 of each menu array are made, and those are the ones the tests read.
        for (int i : {0, 5})
            form_.add("mnuFileArray", i, file->addAction(i == 0 ? "&Open Template..." : "E&xit"));
        QMenu* help = new QMenu("&Help", this);
        form_.add("mnuHelp", -1, help->menuAction());
        for (int i : {0, 5})
            form_.add("mnuHelpArray", i, help->addAction(i == 0 ? "&Contents..." : "Home Page"));
        form_.get<QAction>("mnuHelpArray", 5)->setEnabled(false);  // no web address: stays disabled

        auto* preview = form_.create<QGroupBox>("fraPreview");
        preview->setTitle("Galaxy / Composite / Universe Preview");
        preview->setGeometry(4, 4, 336, 260);
        // The picture box the previews are expected to draw into. Tests count its lit pixels to
        // see that stars have appeared.
        pic = new shell::FramebufferView(preview);
        form_.add("picPreview", -1, pic, shell::forms::ControlKind::PictureBox);
        pic->setGeometry(8, 20, 320, 232);
        dismiss = form_.create<QPushButton>("cmdDismiss");
        dismiss->setText("Cancel");
        dismiss->setGeometry(250, 268, 90, 26);
        // Closing goes through closeEvent, and with the fixture's WA_DeleteOnClose, an accepted
        // close deletes the window.
        connect(dismiss, &QPushButton::clicked, this, [this] { close(); });

        galaxies = form_.create<QListWidget>("lstUniGalaxy");
        galaxies->setGeometry(350, 4, 140, 120);
        composites = form_.create<QListWidget>("lstCompGalaxy");
        composites->setGeometry(496, 4, 140, 120);
        // Four entries each, so SetUp can select row 1 of the galaxies and row 2 of the
        // composites.
        for (int i = 0; i < 4; ++i) {
            galaxies->addItem(QString("Galaxy type %1").arg(i + 1));
            composites->addItem(QString("Composite %1").arg(i + 1));
        }
        for (int i = 0; i < 3; ++i) {
            auto* b = form_.create<QPushButton>(kButtonNames[i]);
            // Idle captions come from IdleCaption, so a test can compare the caption after a stop
            // with the one it read before the start.
            b->setText(QString::fromStdString(std::string(IdleCaption(static_cast<PreviewKind>(i)))));
            b->setGeometry(350 + 96 * i, 130, 92, 26);
        }
        // The window wraps this caption on its narrow button.
        // Drawn on two lines and read as one, as the properties window makes it.
        shell::forms::SetCaption(*form_.get<QPushButton>("cmdPreviewGal"), "Preview\nGalaxy");
        // Made taller for the two-line caption. After a stop, the accessible name must equal this
        // caption with the line break folded to a space.
        form_.get<QPushButton>("cmdPreviewGal")->setGeometry(350, 130, 92, 36);
        // The tour controls as the window's rules leave them while touring is off: the trip frame,
        // the visit box and a label disabled on their own.
        trip = form_.create<QGroupBox>("fraTripScript");
        trip->setTitle("Trip");
        trip->setGeometry(350, 170, 286, 90);
        tourList = form_.create<QCheckBox>("chkUniTour", -1, trip);
        tourList->setGeometry(8, 20, 120, 20);
        tourList->setText("Tour the Universe");
        visit = form_.create<QCheckBox>("chkVisitSeq");
        visit->setText("Visit in sequence");
        visit->setGeometry(350, 266, 140, 20);
        visit->setEnabled(false);
        rampLabel = form_.create<QLabel>("lblUni", 34);
        rampLabel->setText("Ramp");
        rampLabel->setGeometry(500, 266, 60, 20);
        rampLabel->setEnabled(false);
        trip->setEnabled(false);

        // Made once the form holds every control, and given this window as its PreviewWindow.
        previews = std::make_unique<PropertyPreviews>(session, *this);
        // Esc starts out as the window's Cancel. During a run, SetCancelButton points it at the
        // running button, and after a stop the tests expect it back on dismiss.
        cancel = dismiss;
    }

    QPushButton* Button(PreviewKind kind) const {
        return form_.get<QPushButton>(kButtonNames[static_cast<int>(kind)]);
    }

    // PreviewWindow
    const Form& PreviewForm() const override { return form_; }
    const settings::UniversePage& PreviewPage() const override { return page_; }
    settings::MessageBoxHost& PreviewMessages() override { return messages; }
    void SetCancelButton(QPushButton* button) override { cancel = button; }

    // Built from *this before the constructor body runs, so the body can register controls into
    // it.
    Form form_{*this};
    // The fixture's view, held by reference; the fixture deletes the window in TearDown while the
    // view is still alive.
    const settings::UniversePage& page_;
    RecordedMessages messages;
    shell::FramebufferView* pic;
    QPushButton* dismiss;
    QPushButton* cancel;
    QListWidget* galaxies;
    QListWidget* composites;
    QGroupBox* trip;
    QCheckBox* tourList;
    QCheckBox* visit;
    QLabel* rampLabel;
    // Counts close events that arrive while a preview runs. A test expects zero, because closes
    // made during a run are put off until the loop has returned.
    int closesDuringPreview = 0;
    std::unique_ptr<PropertyPreviews> previews;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (previews->Running()) ++closesDuringPreview;
        event->accept();
    }
    // Esc clicks cancel only when it is set and enabled, and Esc is never passed on to QWidget
    // either way; other keys are.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            if (cancel && cancel->isEnabled()) cancel->click();
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

// Sums the values held in hives 0 and 1, so a count taken before and after a run shows whether the
// store was written.
std::size_t StoredValues(const TestSession& s) {
    return s.store.valueCount(0) + s.store.valueCount(1);
}

// Indexed by PreviewKind like kButtonNames. Used in the parameterised test names and in the image
// file names.
const char* KindName(PreviewKind kind) {
    static constexpr const char* names[] = {"galaxy", "composite", "universe"};
    return names[static_cast<int>(kind)];
}

class PropertyPreviewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory galaxy set and the engine's trig tables are loaded before any preview can
        // start.
        settings::LoadFactorySet(s->tables, s->factory, 0);
        engine::BuildTrigTables(s->ctx.Trig);
        // Page texts keyed by box index, read by the previews through PreviewPage.
        view.page.texts = {{0, "2000"},  {1, "4"},    {2, "1"},     {10, "2500"}, {11, "30"},   {12, "0.99"},
                           {14, "0.01"}, {16, "165"}, {17, "210"},  {18, "2"},    {20, "1250"}, {21, "85"},
                           {30, "20"},   {31, "2"},   {32, "1"},    {33, "4000"}, {40, "50"},   {41, "0.998"},
                           {42, "0.1"},  {43, "30"},  {44, "1000"}, {50, "0"},    {51, "1"}};
        view.page.checks[0] = 1;  // Tour the Universe
        // The window is built over the fixture's view and outlives none of it, since TearDown
        // deletes the window first.
        window = new StandInWindow(s->shell, view);
        // window is a QPointer, so once the window deletes itself on close, window.isNull()
        // reports it.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->galaxies->setCurrentRow(1);
        window->composites->setCurrentRow(2);
        // A preview that does not end by itself must not hang the tests.
        guard.setSingleShot(true);
        // If a preview is still running after kEventLimitMs, StopFlag ends it, and the test then
        // fails on its own checks instead of hanging.
        QObject::connect(&guard, &QTimer::timeout, [this] { s->ctx.Flags.StopFlag = true; });
        guard.start(testing::kEventLimitMs);
    }
    void TearDown() override {
        guard.stop();
        // When the window has already deleted itself, data() is null and the delete does nothing.
        delete window.data();
    }
    // Runs `during` once the preview of `kind` has drawn its first stars, from inside the engine's
    // loop, then clicks the kind's button; returns when that click has returned.
    void RunPreview(PreviewKind kind, const std::function<void()>& during) {
        // When waits, inside the event loop that the click enters, until the preview runs and has
        // lit pixels, then calls during. during must end the preview, or only the guard will.
        When(
            window, [this] { return window->previews->Running() && LitPixels(*window->pic) > 0; }, during,
            "the preview's first stars");
        // This click blocks in the engine's loop, so everything in during happens before it
        // returns.
        window->Button(kind)->click();
    }

    void WriteImage(PreviewKind kind) {
        if (const char* folder = std::getenv("ORV_WRITE_WINDOW_IMAGES"))
            window->grab().save(QString(folder) + "/property-preview-" + KindName(kind) + ".png");
    }

    std::unique_ptr<TestSession> s = std::make_unique<TestSession>();
    FakePropertiesView view;
    QPointer<StandInWindow> window;
    QTimer guard;
};

enum class StopBy { Click, Escape };

struct StopCase {
    PreviewKind kind;
    StopBy stop;
};

class PreviewStops : public PropertyPreviewsTest, public ::testing::WithParamInterface<StopCase> {};

// One run of each kind: the window is locked but for the running button, the menus included;
// stars appear in the picture box; the stop gives back the window as its own rules had it; the
// store is never written.
TEST_P(PreviewStops, APreviewDrawsLocksTheWindowAndStops) {
    const auto [kind, stopBy] = GetParam();
    QPushButton* button = window->Button(kind);
    const QString idle = button->text();
    // A second presenter is installed, so the test can see the preview take the presenter for its
    // picture box and hand this one back afterwards.
    shell::FramebufferView other;
    s->host.SetPresenter(&other);
    const std::size_t storedBefore = StoredValues(*s);
    bool ranInside = false;

    RunPreview(kind, [&] {
        ranInside = true;
        EXPECT_TRUE(window->previews->Running());
        EXPECT_EQ(button->text(), "Stop");
        EXPECT_EQ(NameOf(button), "Stop");  // read as it is shown
        EXPECT_TRUE(button->isEnabled());
        // During the run, Esc belongs to the running button, so Esc stops the preview.
        EXPECT_EQ(window->cancel, button);
        // Every other control is locked, including the dismiss button and the tour check box.
        for (const char* name : {"cmdDismiss", "lstUniGalaxy", "lstCompGalaxy", "chkUniTour"})
            EXPECT_FALSE(window->form_.get<QWidget>(name)->isEnabled()) << name;
        for (PreviewKind k : {PreviewKind::Galaxy, PreviewKind::Composite, PreviewKind::Universe})
            EXPECT_EQ(window->Button(k)->isEnabled(), k == kind);
        for (int i : {0, 5}) EXPECT_FALSE(window->form_.get<QAction>("mnuFileArray", i)->isEnabled());
        EXPECT_FALSE(window->form_.get<QAction>("mnuHelpArray", 0)->isEnabled());
        EXPECT_EQ(s->host.Presenter(), window->pic);
        if (kind == PreviewKind::Universe) {
            // Only the universe preview is expected to set the frame delay, and it sets it to the
            // engine's preview floor.
            EXPECT_EQ(s->ctx.Pacing.FrameDelay, engine::kPreviewFrameFloorMs);
        }
        EXPECT_GT(LitPixels(*window->pic), 0);
        WriteImage(kind);
        // The stop comes either as a nested click on the running button or as Esc, which
        // keyPressEvent turns into a click on cancel, now that button.
        if (stopBy == StopBy::Click)
            button->click();
        else
            QTest::keyClick(button, Qt::Key_Escape);
    });

    EXPECT_TRUE(ranInside);
    EXPECT_FALSE(window->previews->Running());
    EXPECT_EQ(button->text(), idle);
    EXPECT_EQ(NameOf(button), idle.simplified());
    EXPECT_EQ(window->cancel, window->dismiss);
    EXPECT_EQ(s->host.Presenter(), &other);
    // The display surface, frame delay and StopFlag must be reset, so that a later preview or
    // animation does not inherit them.
    EXPECT_EQ(s->ctx.Display.SurfaceDC, nullptr);
    EXPECT_EQ(s->ctx.Pacing.FrameDelay, 0);
    EXPECT_FALSE(s->ctx.Flags.StopFlag);
    // Back as the window's rules had it, not simply everything enabled.
    for (const char* name :
         {"cmdDismiss", "lstUniGalaxy", "lstCompGalaxy", "cmdPreviewGal", "cmdPreviewComp", "cmdPreviewUni"})
        EXPECT_TRUE(window->form_.get<QWidget>(name)->isEnabled()) << name;
    // Controls that were disabled before the run stay disabled: the previous states are restored,
    // not everything enabled.
    EXPECT_FALSE(window->trip->isEnabled());
    EXPECT_FALSE(window->tourList->isEnabled());  // inside the disabled frame
    EXPECT_FALSE(window->visit->isEnabled());
    EXPECT_FALSE(window->rampLabel->isEnabled());
    EXPECT_TRUE(window->form_.get<QAction>("mnuFileArray", 5)->isEnabled());
    EXPECT_FALSE(window->form_.get<QAction>("mnuHelpArray", 5)->isEnabled());
    // Running a preview must never write to the store.
    EXPECT_EQ(StoredValues(*s), storedBefore);
    EXPECT_EQ(window->closesDuringPreview, 0);

    // After the stop Esc is the window's Cancel again.
    QTest::keyClick(button, Qt::Key_Escape);
    // A close with WA_DeleteOnClose only posts the deletion, and delivering the posted deferred
    // deletes here runs it, so the QPointer then reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// Every kind is stopped both ways, giving six cases.
INSTANTIATE_TEST_SUITE_P(EachKind, PreviewStops,
                         ::testing::Values(StopCase{PreviewKind::Galaxy, StopBy::Click},
                                           StopCase{PreviewKind::Composite, StopBy::Click},
                                           StopCase{PreviewKind::Universe, StopBy::Click},
                                           StopCase{PreviewKind::Galaxy, StopBy::Escape},
                                           StopCase{PreviewKind::Composite, StopBy::Escape},
                                           StopCase{PreviewKind::Universe, StopBy::Escape}),
                         [](const auto& info) {
                             // Names such as "galaxyClick" and "universeEscape".
                             return std::string(KindName(info.param.kind)) +
                                    (info.param.stop == StopBy::Click ? "Click" : "Escape");
                         });

class PreviewKinds : public PropertyPreviewsTest, public ::testing::WithParamInterface<PreviewKind> {};

// Closing the window while the engine's loop runs inside the click must not delete the window
// under that loop: the close is put off until the loop has returned. The window is shown as the
// program shows it, deleting itself on close from within a loop of its own.
TEST_P(PreviewKinds, ClosingDuringThePreviewClosesOnceTheLoopHasReturned) {
    const PreviewKind kind = GetParam();
    QEventLoop loop;
    // The window's destruction quits this loop, so loop.exec() returns as soon as the deferred
    // close has deleted it.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    // The click is queued, so it runs inside loop.exec(), as when the program shows the window
    // within a loop of its own.
    QTimer::singleShot(0, window->Button(kind), &QPushButton::click);
    bool stillOpen = false;
    When(
        window, [&] { return window->previews->Running(); },
        [&] {
            // Closing from inside the engine's loop must leave the window visible and the preview
            // running at that moment; the deletion comes only after the click has returned.
            window->close();
            stillOpen = window->isVisible() && window->previews->Running();
        },
        "the preview to start");
    // Quits the loop after kEventLimitMs even if the window was never deleted, so the isNull check
    // fails instead of hanging.
    QTimer::singleShot(testing::kEventLimitMs, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(window.isNull());
}

// A stop that comes from elsewhere (the program ending every animation) ends the preview too,
// and the window is given back.
TEST_P(PreviewKinds, TheStopFlagEndsThePreviewAndGivesTheWindowBack) {
    const PreviewKind kind = GetParam();
    const QString idle = window->Button(kind)->text();
    When(
        window, [this] { return window->previews->Running(); }, [this] { s->ctx.Flags.StopFlag = true; },
        "the preview to start");
    window->Button(kind)->click();
    // By the time the click returns, the preview has ended and the window has been given back.
    EXPECT_FALSE(window->previews->Running());
    EXPECT_EQ(window->Button(kind)->text(), idle);
    EXPECT_TRUE(window->dismiss->isEnabled());
    EXPECT_EQ(window->cancel, window->dismiss);
}

INSTANTIATE_TEST_SUITE_P(EachKind, PreviewKinds,
                         ::testing::Values(PreviewKind::Galaxy, PreviewKind::Composite,
                                           PreviewKind::Universe),
                         [](const auto& info) { return std::string(KindName(info.param)); });

TEST_F(PropertyPreviewsTest, AGalaxyOrCompositePreviewWithoutASelectionSaysSoAndStartsNothing) {
    struct Case {
        PreviewKind kind;
        QListWidget* list;
        const char* text;
    };
    for (const Case& c :
         {Case{PreviewKind::Galaxy, window->galaxies, "Please select a Galaxy Type."},
          Case{PreviewKind::Composite, window->composites, "Please select a Composite Galaxy Type."}}) {
        window->messages.shown.clear();
        // Row -1 clears the selection, so the kind has nothing to preview.
        c.list->setCurrentRow(-1);
        window->activateWindow();
        // The window must be active for the focus check below: after the message, focus moves to
        // the list that needs a selection.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        window->Button(c.kind)->click();
        ASSERT_EQ(window->messages.shown.size(), 1u);
        const Message& m = window->messages.shown[0];
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.title, "Orrivane");
        EXPECT_EQ(m.icon, settings::MessageIcon::Information);
        EXPECT_EQ(m.buttons, settings::MessageButtons::Ok);
        EXPECT_EQ(QApplication::focusWidget(), c.list);
        EXPECT_NE(window->Button(c.kind)->text(), "Stop");
        EXPECT_TRUE(window->dismiss->isEnabled());
        // No preview started, so the picture box stays dark.
        EXPECT_EQ(LitPixels(*window->pic), 0);
    }
    // The universe needs no selection.
    window->messages.shown.clear();
    int lit = 0;
    When(
        window, [&] { return LitPixels(*window->pic) > 0; },
        [&] {
            lit = LitPixels(*window->pic);
            // EffectAbortFlag ends this universe run once its first stars are counted.
            s->ctx.Flags.EffectAbortFlag = true;
        },
        "the universe's first stars");
    window->Button(PreviewKind::Universe)->click();
    EXPECT_GT(lit, 0);
    EXPECT_TRUE(window->messages.shown.empty());
}

// A double click on a composite starts the preview of that composite.
TEST_F(PropertyPreviewsTest, DoubleClickingACompositeStartsItsPreview) {
    QListWidget* list = window->composites;
    bool composite = false;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Once the double click has started the preview, the caption is checked and the button clicked
    // to stop the preview, which lets mouseDClick return.
    When(
        window, [&] { return window->previews->Running(); },
        [&] {
            composite = window->Button(PreviewKind::Composite)->text() == "Stop";
            window->Button(PreviewKind::Composite)->click();
        },
        "the preview to start");
    // A double click is a click and then the second press.
    const QPoint at = list->visualItemRect(list->item(3)).center();
    // The first click selects row 3, and the double click that follows starts the preview of that
    // composite.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(composite);
    EXPECT_EQ(list->currentRow(), 3);
    // The preview was stopped inside the When callback before the double click returned.
    EXPECT_FALSE(window->previews->Running());
}

}  // namespace
}  // namespace orv::ui::properties
