// The compiled help: every known context number opens a topic, F1 opens the focused control's
// section in the help window, What's This reads a topic's first paragraph, and a missing help
// collection is reported once.
#include "ui/help/help.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpEngineCore>
#include <QHelpSearchEngine>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>
#include <functional>
#include <set>

#include "tests/ui/support/event_waits.h"
#include "tests/ui/support/ui_test_session.h"
#include "ui/dialogs/about_window.h"
#include "ui/dialogs/advanced_settings.h"
#include "ui/dialogs/credits_window.h"
#include "ui/dialogs/diagnostics_window.h"
#include "ui/dialogs/welcome_window.h"
#include "ui/help/help_collection.h"
#include "ui/help/known_contexts.h"

namespace orv::ui::help {
namespace {

// Walks every entry of KnownContexts(). A duplicate id fails the insert into seen. Every id must
// map to a topic URL whose file the lookup engine can read, so a listed context with a dangling
// page fails here.
TEST(Help, help_EveryKnownContextOpensATopic) {
    testing::TestApp();
    // Stops before the loop when no engine exists, because every later call dereferences
    // LookupEngine(); the message names the collection path that was tried.
    ASSERT_NE(LookupEngine(), nullptr) << "no help collection at " << HelpCollectionFile().toStdString();
    std::set<int> seen;
    for (const KnownContext& known : KnownContexts()) {
        // std::set::insert returns false in .second when the id is already present, which flags a
        // duplicate without ending the walk.
        EXPECT_TRUE(seen.insert(known.id).second) << known.id << " is listed twice";
        const QUrl topic = TopicUrl(known.id);
        ASSERT_FALSE(topic.isEmpty()) << "no topic for " << known.id << " (" << known.window << ")";
        EXPECT_FALSE(LookupEngine()->fileData(topic).isEmpty()) << topic.toString().toStdString();
    }
    // Zero and an id far outside the list both report no topic, so HasTopic gives no default page
    // for unknown numbers.
    EXPECT_FALSE(HasTopic(0));
    EXPECT_FALSE(HasTopic(99999));
}

TEST(Help, help_WhatsThisTextIsTheFirstParagraphOfTheFieldsSection) {
    testing::TestApp();
    // Only the opening words are compared, so each check holds however the paragraph goes on; a
    // failure prints the whole summary.
    EXPECT_TRUE(TopicSummary(492).startsWith("The size of the message's font"))
        << TopicSummary(492).toStdString();
    EXPECT_TRUE(TopicSummary(550).startsWith("The System Diagnostics window"))
        << TopicSummary(550).toStdString();
    EXPECT_TRUE(TopicSummary(7120).startsWith("How far each step moves")) << TopicSummary(7120).toStdString();
    EXPECT_TRUE(TopicSummary(7261).startsWith("In the attractor-point and molecule editors, empties"))
        << TopicSummary(7261).toStdString();
}

// Checks the context lookup first, with no window shown, and then drives a real F1 press through
// the installed key handler.
TEST(Help, help_F1OpensTheTopicOfTheFocusedControlElseOfItsFrameElseOfTheWindow) {
    auto session = std::make_unique<testing::TestSession>();
    // A MessageBoxHost that answers Ok to everything, so building the dialog never waits on a
    // message box.
    class NoMessages : public settings::MessageBoxHost {
        settings::MessageResult Show(std::string_view, std::string_view, settings::MessageIcon,
                                     settings::MessageButtons) override {
            return settings::MessageResult::Ok;
        }
    } messages;
    dialogs::AdvancedSettingsDialog dialog(session->ui, messages);
    const auto* f = &dialog.form();
    // The size box at index 2 has its own context. The spin box at index 0 takes its frame's 400.
    // The defaults button falls through to the window's 8000.
    EXPECT_EQ(HelpContextOf(f->get<QWidget>("txtAdv", 2)), 492);
    EXPECT_EQ(HelpContextOf(f->get<QWidget>("spnAdv", 0)), 400);  // its frame's
    EXPECT_EQ(HelpContextOf(f->get<QWidget>("chkResize")), 440);
    EXPECT_EQ(HelpContextOf(f->get<QWidget>("cmdDefaults")), 8000);  // the window's

    // The F1 handler is installed before the press, and the dialog is made the active window so
    // the key reaches the focused control.
    InstallHelpKey();
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QWidget* size = f->get<QWidget>("txtAdv", 2);
    size->setFocus();
    QTest::keyClick(size, Qt::Key_F1);
    auto* window = HelpWindowWidget();
    ASSERT_NE(window, nullptr);
    auto* browser = window->findChild<QTextBrowser*>("helpBrowser");
    ASSERT_NE(browser, nullptr);
    // F1 on the size box opens the advanced settings page at the anchor named after the context,
    // so 492 lands on "context-492".
    EXPECT_EQ(browser->source().fileName(), "advanced-settings.html");
    EXPECT_EQ(browser->source().fragment(), "context-492");

    // The contents are built in the background; they list the start topic and the others below it.
    auto* contents = window->findChild<QHelpContentWidget*>();
    ASSERT_NE(contents, nullptr);
    // qWaitFor runs the event loop until the model has rows or kEventLimitMs passes; a read before
    // then would find an empty tree.
    EXPECT_TRUE(QTest::qWaitFor([&] { return contents->model()->rowCount() > 0; }, testing::kEventLimitMs));
    contents->expandAll();

    // A 900 by 620 picture of the window is saved only when ORV_WRITE_WINDOW_IMAGES names a
    // folder, so ordinary runs write nothing.
    const QByteArray folder = qgetenv("ORV_WRITE_WINDOW_IMAGES");
    if (!folder.isEmpty()) {
        window->resize(900, 620);
        EXPECT_TRUE(window->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath("help_window.png")));
    }
    // Pending events are run after the close, before the session object is destroyed at the end of
    // the scope.
    CloseHelp();
    QCoreApplication::processEvents();
}

// A topic opened from outside shows in the contents, chosen there, whatever page the window was
// on; no title in the contents is cut short.
TEST(Help, help_ContentsFollowTheTopicShown) {
    testing::TestApp();
    ShowTopic(nullptr, kDiagnostics);
    auto* window = HelpWindowWidget();
    ASSERT_NE(window, nullptr);
    auto* contents = window->findChild<QHelpContentWidget*>();
    auto* browser = window->findChild<QTextBrowser*>("helpBrowser");
    ASSERT_TRUE(QTest::qWaitFor([&] { return contents->model()->rowCount() > 0; }, testing::kEventLimitMs));
    const auto chosen = [&] { return contents->currentIndex().data().toString(); };
    // The contents select the shown page some time after ShowTopic, so the test waits until the
    // current index matches the browser's source.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return contents->currentIndex() == contents->indexOf(browser->source()); },
                        testing::kEventLimitMs));
    EXPECT_TRUE(contents->currentIndex().isValid());
    EXPECT_TRUE(contents->isVisible());
    // The diagnostics entry's title is kept so the later check can prove that the selection moved.
    const QString diagnostics = chosen();

    // Search puts the window on another page first. ShowTopic must then bring the contents back
    // and select the new topic, checked with no wait.
    ShowSearch(nullptr);
    ShowTopic(nullptr, kAdvancedMessageSize);
    EXPECT_TRUE(contents->isVisible());
    EXPECT_TRUE(contents->currentIndex().isValid());
    EXPECT_EQ(contents->currentIndex(), contents->indexOf(browser->source()));
    EXPECT_NE(chosen(), diagnostics);

    contents->expandAll();
    QCoreApplication::processEvents();
    const QFontMetrics metrics(contents->font());
    // A recursive walk over every row. A title passes if its rectangle is as wide as its text in
    // the widget's font, or if its tooltip carries the full title.
    std::function<void(const QModelIndex&)> check = [&](const QModelIndex& parent) {
        for (int row = 0; row < contents->model()->rowCount(parent); ++row) {
            const QModelIndex index = contents->model()->index(row, 0, parent);
            const QString title = index.data().toString();
            EXPECT_TRUE(contents->visualRect(index).width() >= metrics.horizontalAdvance(title) ||
                        index.data(Qt::ToolTipRole).toString() == title)
                << title.toStdString();
            // Recursing reaches nested entries; expandAll above gives them real rectangles to
            // measure.
            check(index);
        }
    };
    check(QModelIndex());
    CloseHelp();
    QCoreApplication::processEvents();
}

TEST(Help, help_EscClosesTheHelpWindowFromAnyOfItsControls) {
    testing::TestApp();
    ShowTopic(nullptr, kDiagnostics);
    // The QPointer turns null when the widget is deleted, which shows that Esc destroyed the
    // window rather than hiding it.
    QPointer<QWidget> window = HelpWindowWidget();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Esc goes to whichever control holds the focus, or to the window itself when no control does.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window.data();
    QTest::keyClick(target, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(window, nullptr);
    CloseHelp();
}

TEST(Help, help_WindowOverAModalDialogTakesInputThereAndOutlivesIt) {
    testing::TestApp();
    // The dialog has no parent; the test deletes it by hand below.
    auto* dialog = new QDialog;
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    ShowTopic(dialog, kDiagnostics);
    QPointer<QWidget> window = HelpWindowWidget();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->windowHandle(), nullptr);
    // While a modal window is up, only windows it owns (directly or as transients) take input.
    EXPECT_TRUE(dialog->windowHandle()->isAncestorOf(window->windowHandle(), QWindow::IncludeTransients));
    EXPECT_TRUE(window->isWindow());

    // OK or Cancel hides the dialog, and its opener then destroys it: help stays open.
    dialog->accept();
    QCoreApplication::processEvents();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Once accept hides the dialog, help must no longer name it as transient parent; the dialog is
    // then deleted, and help is expected to survive that.
    EXPECT_EQ(window->windowHandle()->transientParent(), nullptr);
    delete dialog;
    QCoreApplication::processEvents();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(HelpWindowWidget(), window);

    // A later ShowTopic with no parent reuses the same window and leaves it top-level.
    ShowTopic(nullptr, kDiagnostics);
    EXPECT_EQ(HelpWindowWidget(), window);
    EXPECT_EQ(window->parentWidget(), nullptr);
    CloseHelp();
    QCoreApplication::processEvents();
}

TEST(Help, help_WhatsThisIsOfferedOnlyForControlsWithATopic) {
    testing::TestApp();
    InstallHelpKey();
    QWidget with, without;
    SetWhatsThisContext(&with, kAdvancedMessageSize);
    // Both events start ignored, so isAccepted reports only what each widget's own handling
    // decided.
    QEvent queryWith(QEvent::QueryWhatsThis), queryWithout(QEvent::QueryWhatsThis);
    queryWith.ignore();
    queryWithout.ignore();
    QCoreApplication::sendEvent(&with, &queryWith);
    QCoreApplication::sendEvent(&without, &queryWithout);
    EXPECT_TRUE(queryWith.isAccepted());
    EXPECT_FALSE(queryWithout.isAccepted());
    // The context set through kAdvancedMessageSize reads back as 492.
    EXPECT_EQ(WhatsThisContextOf(&with), 492);
}

// Shift+F1 over any control of these windows offers the section its F1 opens.
TEST(Help, help_WhatsThisAnswersForEveryControlWithAnF1Topic) {
    auto s = std::make_unique<testing::TestSession>();
    settings::testing::ShownMessages messages;
    ui::testing::FakePropertiesView view;
    InstallHelpKey();
    dialogs::AdvancedSettingsDialog advanced(s->ui, messages);
    dialogs::DiagnosticsWindow diagnostics(s->ui, messages, {});
    dialogs::AboutWindow about(s->ui, view);
    dialogs::WelcomeWindow welcome(s->ui, view, dialogs::WelcomePage::Installation);
    dialogs::CreditsWindow credits(s->ui, view, nullptr);
    for (QWidget* window :
         std::initializer_list<QWidget*>{&advanced, &diagnostics, &about, &welcome, &credits}) {
        int answered = 0;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const int id = HelpContextOf(control);
            // Controls with no F1 context are skipped; every control that has one must accept the
            // query.
            if (id == 0) continue;
            QEvent query(QEvent::QueryWhatsThis);
            query.ignore();
            QCoreApplication::sendEvent(control, &query);
            EXPECT_TRUE(query.isAccepted())
                << window->objectName().toStdString() << " " << control->objectName().toStdString();
            answered += query.isAccepted() ? 1 : 0;
        }
        // Each window needs at least one answered control, so a window whose contexts all read
        // zero fails too.
        EXPECT_GT(answered, 0) << window->objectName().toStdString();
    }
    // What's This falls back to the frame's context, the same way F1 does.
    EXPECT_EQ(WhatsThisContextOf(advanced.form().get<QWidget>("spnAdv", 0)), 400);  // its frame's
}

TEST(Help, help_FullTextSearchFindsTopicsByTheirWords) {
    testing::TestApp();
    // A copy of its own, so that tests running at once do not share the search index.
    QTemporaryDir folder;
    const QFileInfo collection(HelpCollectionFile());
    // Both files are copied into the temporary folder, so the engine below builds its index beside
    // the copy.
    for (const QString name : {"orrivane.qhc", "orrivane.qch"})
        ASSERT_TRUE(QFile::copy(collection.dir().filePath(name), folder.filePath(name)));
    QHelpEngine engine(folder.filePath("orrivane.qhc"));
    // setupData must succeed before the engine's search engine is used.
    ASSERT_TRUE(engine.setupData());
    QHelpSearchEngine* search = engine.searchEngine();
    // The spy is attached before reindexing starts so the finished signal cannot be missed; the
    // wait allows ten seconds.
    QSignalSpy indexed(search, &QHelpSearchEngine::indexingFinished);
    search->reindexDocumentation();
    ASSERT_TRUE(indexed.wait(10000));
    QSignalSpy searched(search, &QHelpSearchEngine::searchingFinished);
    search->search("focal");
    ASSERT_TRUE(searched.wait(10000));
    QStringList found;
    // searchResults(0, count) fetches every hit, and only each result's file name is kept.
    for (const QHelpSearchResult& result : search->searchResults(0, search->searchResultCount()))
        found << result.url().fileName();
    EXPECT_TRUE(found.contains("advanced-settings.html")) << found.join(", ").toStdString();
}

TEST(Help, help_MissingCollectionIsReportedOnceAndNothingOpens) {
    testing::TestApp();
    int told = 0;
    // The handler counts each report it receives.
    SetHelpUnavailableHandler([&](const QString&) { ++told; });
    // Points the lookup at a file that does not exist in the temporary folder.
    SetHelpCollectionFile(QDir::temp().filePath("orrivane-no-such-help.qhc"));
    EXPECT_FALSE(HasTopic(8000));
    ShowTopic(nullptr, kAdvancedSettings);
    ShowContents(nullptr);
    ShowSearch(nullptr);
    // Four calls each needed the collection, yet the failure is reported only once.
    EXPECT_EQ(told, 1);
    // Nothing opened, so no help window exists.
    EXPECT_EQ(HelpWindowWidget(), nullptr);

    // Clearing the path and the handler brings back the collection that the earlier checks used,
    // as HasTopic(8000) then shows.
    SetHelpCollectionFile(QString());
    SetHelpUnavailableHandler(nullptr);
    EXPECT_TRUE(HasTopic(8000));
}

}  // namespace
}  // namespace orv::ui::help
