#include "shell/forms/form_helpers.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "shell/forms/field_controls.h"
#include "shell/forms/message_box.h"
#include "tests/shell/forms/qt_test_app.h"

namespace orv::shell::forms {
namespace {

// A window laid out like the properties window in small: a page frame with a box array and a
// preview button, the stop button array that a preview keeps, labels, a line and menus.
class PreviewWindow : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        page = form.create<QGroupBox>("fraPage");
        inner = form.create<QGroupBox>("fraInner", -1, page);
        boxes[0] = form.create<TextBox>("txtGalaxy", 0, page);
        boxes[1] = form.create<TextBox>("txtGalaxy", 1, inner);
        label = form.create<QLabel>("lblGalaxy", 0, page);
        line = form.create<QFrame>("linSep", -1, page);
        line->setFrameShape(QFrame::HLine);
        check = form.create<QCheckBox>("chkTour", -1, inner);
        preview = form.create<QPushButton>("cmdPreview", -1, page);
        stop[0] = form.create<QPushButton>("cmdStop", 0, page);
        stop[1] = form.create<QPushButton>("cmdStop", 1);
        outside = form.create<TextBox>("txtUni", 0);
        for (int i = 0; i < 2; ++i) form.add("mnuFileArray", i, &fileItems[i]);
        form.add("mnuFile", -1, &fileMenu);
        form.add("mnuEditArray", 0, &editItem);
    }

    QWidget window;
    Form form{window};
    QGroupBox* page = nullptr;
    QGroupBox* inner = nullptr;
    TextBox* boxes[2] = {};
    QLabel* label = nullptr;
    QFrame* line = nullptr;
    QCheckBox* check = nullptr;
    QPushButton* preview = nullptr;
    QPushButton* stop[2] = {};
    TextBox* outside = nullptr;
    QAction fileItems[2];
    QAction fileMenu;
    QAction editItem;
};

TEST_F(PreviewWindow, DisablingKeepsFramesLabelsMenuArraysAndTheNamedControl) {
    fileItems[1].setEnabled(false);  // the menu item arrays keep their own states
    label->setEnabled(false);
    line->setEnabled(false);

    DisableFormControls(form, true, "cmdStop");
    for (QWidget* off :
         {static_cast<QWidget*>(boxes[0]), static_cast<QWidget*>(boxes[1]), static_cast<QWidget*>(check),
          static_cast<QWidget*>(preview), static_cast<QWidget*>(outside)})
        EXPECT_FALSE(off->isEnabled()) << off->metaObject()->className();
    EXPECT_FALSE(fileMenu.isEnabled());
    for (QWidget* on :
         {static_cast<QWidget*>(page), static_cast<QWidget*>(inner), static_cast<QWidget*>(label),
          static_cast<QWidget*>(stop[0]), static_cast<QWidget*>(stop[1])})
        EXPECT_TRUE(on->isEnabled()) << on->metaObject()->className();
    EXPECT_FALSE(line->isEnabled());
    EXPECT_TRUE(fileItems[0].isEnabled());
    EXPECT_FALSE(fileItems[1].isEnabled());
    EXPECT_TRUE(editItem.isEnabled());

    DisableFormControls(form, false, "cmdStop");
    for (QWidget* w :
         {static_cast<QWidget*>(boxes[0]), static_cast<QWidget*>(boxes[1]), static_cast<QWidget*>(check),
          static_cast<QWidget*>(preview), static_cast<QWidget*>(outside)})
        EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(fileMenu.isEnabled());
    EXPECT_FALSE(fileItems[1].isEnabled());
    EXPECT_FALSE(line->isEnabled());
}

TEST_F(PreviewWindow, ContainerCarriesNestedFramesAlong) {
    boxes[1]->setEnabled(false);  // an inner control disabled on its own
    line->setEnabled(false);

    SetContainerEnabled(form, *page, false);
    EXPECT_FALSE(page->isEnabled());
    // Each contained control's own state is set, not only inherited from the frame.
    for (QWidget* w : {static_cast<QWidget*>(boxes[0]), static_cast<QWidget*>(inner),
                       static_cast<QWidget*>(check), static_cast<QWidget*>(stop[0])})
        EXPECT_FALSE(w->isEnabledTo(page)) << w->metaObject()->className();
    EXPECT_TRUE(outside->isEnabled());
    EXPECT_TRUE(stop[1]->isEnabled());

    SetContainerEnabled(form, *page, true);
    for (QWidget* w :
         {static_cast<QWidget*>(boxes[0]), static_cast<QWidget*>(boxes[1]), static_cast<QWidget*>(inner),
          static_cast<QWidget*>(check), static_cast<QWidget*>(label)})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_FALSE(line->isEnabled());  // lines are left alone
}

using ListHelpers = testing::WidgetTest;

TEST_F(ListHelpers, FindListIndexAndTellingNotFoundApart) {
    QListWidget list;
    QComboBox combo;
    const QStringList entries = {"Alpha", "Beta", "beta", "Beta"};
    list.addItems(entries);
    combo.addItems(entries);
    struct Case {
        const char* text;
        std::optional<Integer> entry;
    };
    const Case cases[] = {
        {"Alpha", 0},       {"Beta", 1}, {"beta", 2}, {"alpha", std::nullopt}, {"Gamma", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindListEntry(list, c.text), c.entry) << c.text;
        EXPECT_EQ(FindListEntry(combo, c.text), c.entry) << c.text;
        EXPECT_EQ(FindListIndex(list, c.text), c.entry.value_or(0)) << c.text;
        EXPECT_EQ(FindListIndex(combo, c.text), c.entry.value_or(0)) << c.text;
    }
}

TEST_F(ListHelpers, FillFontListReplacesTheEntries) {
    QComboBox combo;
    combo.addItem("stale entry");
    FillFontList(combo);
    QStringList shown;
    for (int i = 0; i < combo.count(); ++i) shown << combo.itemText(i);
    EXPECT_EQ(shown, QFontDatabase::families());

    QListWidget list;
    list.addItem("stale entry");
    FillFontList(list);
    ASSERT_EQ(list.count(), shown.size());
    for (int i = 0; i < list.count(); ++i) EXPECT_EQ(list.item(i)->text(), shown[i]);
}

// A list's click handler runs once each time an entry is chosen, by the user or by code; code that
// sets the entry already shown raises nothing. A combo box's also runs when the user chooses the
// shown entry (a theme is applied again); a list box of records does not, so that choosing the
// current record again keeps its edits.
TEST_F(ListHelpers, ClickHandlerRunsOnceForEveryChoice) {
    QWidget window;
    auto* combo = new QComboBox(&window);
    auto* list = new QListWidget(&window);
    list->setGeometry(0, 40, 200, 120);
    for (const char* entry : {"Classical", "Spiral", "Nebula"}) {
        combo->addItem(entry);
        list->addItem(entry);
    }
    int comboRuns = 0;
    int listRuns = 0;
    OnClick(*combo, [&] { ++comboRuns; });
    OnClick(*list, [&] { ++listRuns; });
    window.show();
    QApplication::processEvents();

    const auto chooseInCombo = [&](int row) {
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        view->setCurrentIndex(view->model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QApplication::processEvents();
    };
    const auto clickInList = [&](int row) {
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    };
    struct Case {
        const char* what;
        bool byUser;
        int row;
        int comboRuns;
        int listRuns;
    };
    const Case cases[] = {
        {"code sets an entry", false, 1, 1, 1},          {"code sets the shown entry", false, 1, 0, 0},
        {"user chooses the shown entry", true, 1, 1, 0}, {"user chooses it again", true, 1, 1, 0},
        {"user chooses another entry", true, 2, 1, 1},
    };
    for (const Case& c : cases) {
        comboRuns = listRuns = 0;
        if (c.byUser) {
            chooseInCombo(c.row);
            clickInList(c.row);
        } else {
            combo->setCurrentIndex(c.row);
            list->setCurrentRow(c.row);
        }
        QApplication::processEvents();
        EXPECT_EQ(comboRuns, c.comboRuns) << c.what;
        EXPECT_EQ(listRuns, c.listRuns) << c.what;
    }
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(list->currentRow(), 2);
}

// The focus arriving in a list by keyboard chooses no row: the list stays without a current row
// (so that nothing is taken for the row last chosen), and the keys choose one from there.
TEST_F(ListHelpers, FocusArrivingInAListChoosesNoRow) {
    QWidget window;
    auto* box = new TextBox(&window);
    auto* list = new QListWidget(&window);
    list->setGeometry(0, 40, 200, 120);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->addItems({"Oxygen", "Carbon", "Hydrogen"});
    int runs = 0;
    OnClick(*list, [&] { ++runs; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    for (const bool afterARemove : {false, true}) {
        if (afterARemove) {
            // A row chosen, then the window takes the current row away without a choice.
            list->setCurrentRow(1);
            const QSignalBlocker quiet(list);
            list->setCurrentRow(-1);
        }
        box->setFocus(Qt::OtherFocusReason);
        runs = 0;
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_TRUE(list->hasFocus());
        QApplication::processEvents();
        EXPECT_EQ(runs, 0) << afterARemove;
        EXPECT_EQ(list->currentRow(), -1) << afterARemove;

        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(runs, 1) << afterARemove;
        EXPECT_EQ(list->currentRow(), 0) << afterARemove;
        const QSignalBlocker quiet(list);
        list->setCurrentRow(-1);
    }

    // A click that brings the focus in chooses the row clicked.
    box->setFocus(Qt::OtherFocusReason);
    runs = 0;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QApplication::processEvents();
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(list->currentRow(), 1);
}

// A wheel over a closed combo box that has not the focus chooses nothing, and the box does not take
// the focus. With the focus, the wheel turns the entries.
TEST_F(ListHelpers, WheelOverAComboWithoutTheFocusChoosesNothing) {
    QWidget window;
    Form form{window};
    auto* box = form.create<TextBox>("txtStars");
    auto* combo = form.create<QComboBox>("cboUniTheme");
    combo->setGeometry(0, 40, 160, 24);
    combo->addItems({"Custom", "Classical", "Spiral"});
    int runs = 0;
    OnClick(*combo, [&] { ++runs; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus(Qt::OtherFocusReason);

    const auto turn = [&] {
        const QPointF at(combo->width() / 2.0, combo->height() / 2.0);
        QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
        QApplication::processEvents();
    };
    turn();
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(box->hasFocus());

    combo->setFocus(Qt::TabFocusReason);
    turn();
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(runs, 1);
}

// A spinner steps under the wheel only while it or the box it steps has the focus: a wheel over
// one while another box is being edited changes no value and moves no focus.
TEST_F(ListHelpers, WheelOverASpinnerStepsOnlyWithItsBoxOrItselfFocused) {
    QWidget window;
    Form form{window};
    auto* other = form.create<TextBox>("txtName");
    auto* box = form.create<TextBox>("txtStars");
    auto* spinner = form.create<Spinner>("spnStars");
    spinner->setGeometry(0, 40, 17, 24);
    spinner->setBox(box);
    spinner->setMax(100);
    ASSERT_TRUE(spinner->setValue(50));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const auto turnUp = [&] {
        QScrollBar& bar = spinner->bar();
        const QPointF at(bar.width() / 2.0, bar.height() / 2.0);
        QWheelEvent wheel(at, bar.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bar, &wheel);
        QApplication::processEvents();
    };
    other->setFocus(Qt::OtherFocusReason);
    turnUp();
    EXPECT_EQ(spinner->value(), 50);
    EXPECT_TRUE(other->hasFocus());

    box->setFocus(Qt::TabFocusReason);
    turnUp();
    EXPECT_GT(spinner->value(), 50);
    EXPECT_TRUE(box->hasFocus());

    const int stepped = spinner->value();
    spinner->setFocus(Qt::MouseFocusReason);
    turnUp();
    EXPECT_GT(spinner->value(), stepped);
}

TEST_F(ListHelpers, BusyCursorIsOneScreenWideState) {
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);  // a window's own pointer
    SetBusyCursor(true);
    SetBusyCursor(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetBusyCursor(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

using MessageBoxes = testing::WidgetTest;

TEST_F(MessageBoxes, ShowsTheTextAndReturnsTheChosenButton) {
    QtMessageBoxHost host;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Answers the box once it is up: with the No button, or with Esc.
    auto answer = [&](bool escape) {
        QTimer::singleShot(0, [&, escape] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            if (escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(QMessageBox::No)->click();
        });
    };

    answer(false);
    EXPECT_EQ(host.Show("Save the changes?", "Orrivane", settings::MessageIcon::Question,
                        settings::MessageButtons::YesNoCancel),
              settings::MessageResult::No);
    EXPECT_EQ(title, "Orrivane");
    EXPECT_EQ(text, "Save the changes?");
    EXPECT_EQ(icon, QMessageBox::Question);

    answer(true);
    EXPECT_EQ(host.Show("Stop?", "Orrivane", settings::MessageIcon::Exclamation,
                        settings::MessageButtons::OkCancel),
              settings::MessageResult::Cancel);
    EXPECT_EQ(icon, QMessageBox::Warning);
    answer(true);
    EXPECT_EQ(host.Show("Go on?", "Orrivane", settings::MessageIcon::None, settings::MessageButtons::YesNo),
              settings::MessageResult::No);
}

}  // namespace
}  // namespace orv::shell::forms
