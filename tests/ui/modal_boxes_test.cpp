// A window behind a modal box of its own, pressed through assistive technology while the box is up.
// Keys, the mouse and the close box cannot reach the window then, but a screen reader's press can:
// the window must take no command until the box is closed (a close asked for waits for it), so
// that nothing is freed under the box's loop (run under AddressSanitizer in CI), nothing is saved,
// no checkable menu item keeps a check the press gave it, and the window goes on working.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/universe_values.h"
#include "shell/forms/field_controls.h"
#include "support/event_waits.h"
#include "support/ui_test_session.h"
#include "ui/dialogs/advanced_settings.h"
#include "ui/properties/frm_props.h"
#include "ui/properties/props_tables.h"
#include "ui/properties/window_openers.h"

namespace orv::ui {
namespace {

using properties::frmProps;
using testing::TestSession;

// The universe page's extras that hold the composite list.
constexpr int kCompositesPage = 3;

// The box and the window behind it, as the test finds them once the box is up.
enum class Box { ResetPercent, SelectComposite, ResetQuestion, AdvancedSettings, AdvancedRefusal };
// What reaches the window behind: its accepting button, its cancelling button, a close, or a menu
// item (File > Exit).
enum class Press { Accept, Cancel, Close, MenuItem };

struct Case {
    Box box;
    Press press;
};

std::string BoxName(Box box) {
    static const char* const boxes[] = {"ResetPercent", "SelectComposite", "ResetQuestion",
                                        "AdvancedSettings", "AdvancedRefusal"};
    return boxes[static_cast<int>(box)];
}

std::string Name(const ::testing::TestParamInfo<Case>& info) {
    static const char* const presses[] = {"Accept", "Cancel", "Close", "MenuItem"};
    return BoxName(info.param.box) + presses[static_cast<int>(info.param.press)];
}

bool UpIs(Box box) {
    QWidget* modal = QApplication::activeModalWidget();
    if (box == Box::AdvancedSettings) return qobject_cast<dialogs::AdvancedSettingsDialog*>(modal) != nullptr;
    return qobject_cast<QMessageBox*>(modal) != nullptr;
}

// Presses a button as a screen reader does, through its accessible action.
void PressAccessibly(QAbstractButton& button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Presses a menu item as a screen reader does, through the accessible item of its menu.
void PressMenuItemAccessibly(QAction& action) {
    QMenu* menu = qobject_cast<QMenu*>(action.parent());
    ASSERT_TRUE(menu);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu);
    ASSERT_TRUE(accessible);
    const int index = static_cast<int>(menu->actions().indexOf(&action));
    QAccessibleInterface* item = accessible->child(index);
    ASSERT_TRUE(item && item->actionInterface());
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

void WaitUntil(const std::function<bool()>& ready, const std::string& what) {
    QEventLoop loop;
    QObject context;
    testing::When(
        &context, ready, [&loop] { loop.quit(); }, what);
    loop.exec();
}

// Every checkable menu item of `window`, in whichever of its menus.
std::vector<QAction*> CheckableMenuItems(const QWidget& window) {
    std::vector<QAction*> items;
    for (QAction* action : window.findChildren<QAction*>())
        if (action->isCheckable()) items.push_back(action);
    return items;
}

// The universe page's boxes as the first theme fills them. The theme's values are those of the
// factory set the Orrivane 2.0 item's check names.
std::vector<std::string> FirstThemeValues(frmProps& window) {
    window.SetUniThemeIndex(0);
    window.SetUniThemeIndex(1);
    std::vector<std::string> values;
    for (const properties::UniField& f : properties::UniFields())
        values.push_back(window.UniText(f.box).value_or("<none>"));
    return values;
}

class ModalBoxWindow : public ::testing::Test {
protected:
    void SetUp() override {
        s->registry.RegWriteString("General", "ResetSettings", settings::Integer{1});
        s->ui.openers = properties::DefaultWindowOpeners();
        // As the program opens it: on the heap, freed by its own close, with real message boxes.
        window = new frmProps(s->ui);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->Load();
        window->show();
    }

    void TearDown() override {
        s->store.setReadOnly(false);
        if (window) window->close();
        // Freed by the close; the test's own code runs in no event loop that would free it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window);
    }

    template <class W>
    W* Get(const QWidget& owner, const char* name) {
        return owner.findChild<W*>(name);
    }

    // Opens the case's box; returns once the box has closed.
    void OpenBox(Box box) {
        const shell::forms::Form& form = window->form();
        switch (box) {
            case Box::ResetPercent:
                form.get<shell::forms::TextBox>("txtResetGalPct")->setText("");
                form.get<QAbstractButton>("cmdResetGalPct")->click();
                break;
            case Box::SelectComposite:
                form.get<QComboBox>("cboUniExtras")->setCurrentIndex(kCompositesPage);
                form.get<QListWidget>("lstCompGalaxy")->setCurrentRow(-1);
                form.get<QAbstractButton>("cmdPreviewComp")->click();
                break;
            case Box::ResetQuestion:
                form.get<QAction>("mnuResetProps", properties::kResetOrrivane4x)->trigger();
                break;
            case Box::AdvancedSettings:
            case Box::AdvancedRefusal:
                form.get<QAction>("mnuEditArray", properties::kEditAdvancedSettings)->trigger();
                break;
        }
    }

    std::unique_ptr<TestSession> s = std::make_unique<TestSession>();
    QPointer<frmProps> window;
};

class ModalBoxes : public ModalBoxWindow, public ::testing::WithParamInterface<Case> {};

TEST_P(ModalBoxes, TheWindowBehindTakesNoCommandUntilTheBoxIsClosed) {
    const Case c = GetParam();
    QPointer<QWidget> behind;
    QPointer<QWidget> box;
    platform::MemoryStore::Values before;
    bool openUnderBox = false;
    bool boxStayed = false;
    platform::MemoryStore::Values underBox;
    bool quitUnderBox = false;

    // Inside the box's loop: press, then look once the press has been answered.
    const auto pressUnderBox = [&] {
        box = QApplication::activeModalWidget();
        behind = c.box == Box::AdvancedRefusal
                     ? static_cast<QWidget*>(window->findChild<dialogs::AdvancedSettingsDialog*>())
                     : window.data();
        ASSERT_TRUE(behind);
        before = s->store.values(1);
        QPointer<QAbstractButton> pressed;
        if (c.press == Press::Close) {
            behind->close();
        } else if (c.press == Press::MenuItem) {
            PressMenuItemAccessibly(*window->form().get<QAction>("mnuFileArray", properties::kFileExit));
        } else {
            const bool advanced = c.box == Box::AdvancedRefusal;
            const char* name = c.press == Press::Accept ? (advanced ? "cmdOK" : "cmdAccept") : "cmdDismiss";
            pressed = Get<QAbstractButton>(*behind, name);
            ASSERT_TRUE(pressed);
            PressAccessibly(*pressed);
        }
        testing::When(
            box, [pressed] { return !pressed || !pressed->isDown(); },
            [&] {
                openUnderBox = window && behind && behind->isVisible();
                boxStayed = box && QApplication::activeModalWidget() == box;
                underBox = s->store.values(1);
                quitUnderBox = s->ctx.Flags.QuitFlag;
                s->store.setReadOnly(false);
                if (box) box->close();
            },
            "the press to be answered");
    };

    if (c.box == Box::AdvancedRefusal) {
        // The settings refused: the dialog's OK says so in a box over the dialog.
        testing::When(
            window, [] { return UpIs(Box::AdvancedSettings); },
            [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                testing::When(
                    window, [] { return UpIs(Box::AdvancedRefusal); }, pressUnderBox, "the refusal");
                s->store.setReadOnly(true);
                Get<QAbstractButton>(*dialog, "cmdOK")->click();
                // Still open, the dialog goes on working: its Cancel closes it.
                if (c.press != Press::Close) Get<QAbstractButton>(*dialog, "cmdDismiss")->click();
            },
            "the advanced settings");
    } else {
        testing::When(
            window, [&c] { return UpIs(c.box); }, pressUnderBox, "the box");
    }
    OpenBox(c.box);

    EXPECT_TRUE(openUnderBox) << "the window closed under the box";
    EXPECT_TRUE(boxStayed);
    EXPECT_EQ(underBox, before) << "the store changed under the box";
    EXPECT_FALSE(quitUnderBox) << "a menu command ran under the box";
    if (c.press == Press::Close) {
        // The close waited for the box, and comes now.
        WaitUntil([&behind] { return !behind || !behind->isVisible(); }, "the put-off close");
    } else {
        QCoreApplication::processEvents();  // a close put off until the box closed would come now
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        // The window goes on working: its Cancel closes it.
        window->form().get<QAbstractButton>("cmdDismiss")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window) << "the window did not close";
    }
}

INSTANTIATE_TEST_SUITE_P(
    PropertiesWindow, ModalBoxes,
    ::testing::Values(Case{Box::ResetPercent, Press::Accept}, Case{Box::ResetPercent, Press::Cancel},
                      Case{Box::ResetPercent, Press::Close}, Case{Box::SelectComposite, Press::Accept},
                      Case{Box::SelectComposite, Press::Cancel}, Case{Box::SelectComposite, Press::Close},
                      Case{Box::ResetQuestion, Press::Accept}, Case{Box::ResetQuestion, Press::Cancel},
                      Case{Box::ResetQuestion, Press::Close}, Case{Box::AdvancedSettings, Press::Accept},
                      Case{Box::AdvancedSettings, Press::Cancel}, Case{Box::AdvancedSettings, Press::Close},
                      Case{Box::AdvancedRefusal, Press::Accept}, Case{Box::AdvancedRefusal, Press::Cancel},
                      Case{Box::AdvancedRefusal, Press::Close}, Case{Box::ResetPercent, Press::MenuItem},
                      Case{Box::ResetQuestion, Press::MenuItem},
                      Case{Box::AdvancedSettings, Press::MenuItem}),
    Name);

class CheckedUnderBox : public ModalBoxWindow, public ::testing::WithParamInterface<Box> {};

// A refused press changes nothing, a checkable item's check included: the check is what the themes
// read, so one left behind would fill the page with the other factory set, and Accept store it.
TEST_P(CheckedUnderBox, ARefusedPressLeavesTheMenuItemsCheckAsItWas) {
    const Box box = GetParam();
    const std::vector<std::string> themed = FirstThemeValues(*window);
    const std::vector<QAction*> items = CheckableMenuItems(*window);
    ASSERT_FALSE(items.empty());
    for (QAction* item : items) {
        SCOPED_TRACE(item->text().toStdString());
        std::optional<bool> before;
        std::optional<bool> after;
        testing::When(
            window, [box] { return UpIs(box); },
            [&] {
                before = item->isChecked();
                PressMenuItemAccessibly(*item);
                after = item->isChecked();
                QApplication::activeModalWidget()->close();
            },
            "the box");
        OpenBox(box);
        ASSERT_TRUE(before.has_value());
        EXPECT_EQ(after, before) << "the press flipped the check under the box";
        EXPECT_FALSE(item->isChecked()) << "a check was left once the box had gone";
        EXPECT_EQ(FirstThemeValues(*window), themed);
    }
    window->form().get<QAbstractButton>("cmdAccept")->click();
    EXPECT_EQ(s->registry.GetSettingString("Universe", "Universe_Stars", "<none>"), themed.front());
}

INSTANTIATE_TEST_SUITE_P(PropertiesWindow, CheckedUnderBox,
                         ::testing::Values(Box::ResetPercent, Box::ResetQuestion, Box::AdvancedSettings),
                         [](const ::testing::TestParamInfo<Box>& info) { return BoxName(info.param); });

// The same press with no box up is the command: the item is checked while its question is up, and
// No loads the set it names.
TEST_F(ModalBoxWindow, APressWithNoBoxUpChecksTheItemAndResets) {
    const std::pair<properties::ResetMenuItem, const char*> resets[] = {
        {properties::kResetOrrivane20, "2500"}, {properties::kResetOrrivane4x, "5000"}};
    const int stars = settings::UniBox("Universe_Stars");
    for (const auto& [index, setStars] : resets) {
        QAction* item = window->form().get<QAction>("mnuResetProps", index);
        SCOPED_TRACE(item->text().toStdString());
        window->form().get<shell::forms::TextBox>("txtUni", stars)->setText("1234");
        bool checkedUnderQuestion = false;
        testing::When(
            window, [] { return UpIs(Box::ResetQuestion); },
            [&] {
                checkedUnderQuestion = item->isChecked();
                auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                question->button(QMessageBox::No)->click();
            },
            "the reset's question");
        PressMenuItemAccessibly(*item);
        EXPECT_TRUE(checkedUnderQuestion);
        EXPECT_FALSE(item->isChecked());
        EXPECT_EQ(window->UniText(stars), setStars);
    }
}

}  // namespace
}  // namespace orv::ui
