// The window as the shell opens it: modally from the program window (the call returns once it
// has closed) and without waiting for "/C".
#include "ui/properties/properties_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "../support/ui_test_session.h"
#include "ui/help/help.h"

namespace orv::ui::properties {
namespace {

QWidget* OpenPropertiesWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Galaxy Properties") return w;
    return nullptr;
}

TEST(PropertiesWindow, ModalShowReturnsWhenClosedAndModelessShowDoesNotWait) {
    auto session = std::make_unique<testing::TestSession>();
    session->registry.RegWriteString("General", "ResetSettings", settings::Integer{1});
    auto window = MakePropertiesWindow(session->shell, {});

    bool seenModal = false;
    QTimer::singleShot(0, [&] {
        QWidget* open = OpenPropertiesWindow();
        seenModal = open && open->isModal();
        if (open) open->close();
    });
    EXPECT_TRUE(window->Show(true));
    EXPECT_TRUE(seenModal);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenPropertiesWindow(), nullptr);

    EXPECT_TRUE(window->Show(false));
    QWidget* open = OpenPropertiesWindow();
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->isModal());
    open->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenPropertiesWindow(), nullptr);
}

// F1 reaches every window of the configuration, not only the properties window, once that has
// been made.
TEST(PropertiesWindow, MakingItInstallsTheHelpKey) {
    auto session = std::make_unique<testing::TestSession>();
    auto window = MakePropertiesWindow(session->shell, {});
    bool asked = false;
    help::SetHelpUnavailableHandler([&asked](const QString&) { asked = true; });
    QWidget other;
    help::SetHelpContext(&other, help::kAdvancedMessageSize);
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    QApplication::setActiveWindow(&other);
    other.setFocus();
    QTest::keyClick(&other, Qt::Key_F1);
    EXPECT_TRUE(asked || help::HelpWindowWidget() != nullptr);
    help::CloseHelp();
    help::SetHelpUnavailableHandler({});
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace orv::ui::properties
