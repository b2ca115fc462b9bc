#include "shell/forms/window_access.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "shell/forms/field_controls.h"
#include "shell/forms/form.h"
#include "tests/shell/forms/qt_test_app.h"

namespace orv::shell::forms {
namespace {

using WindowAccess = testing::WidgetTest;

QString NameOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

// The names of the controls Tab reaches from the first, until it comes round again.
std::vector<std::string> TabWalk([[maybe_unused]] QWidget& window, QWidget& first) {
    first.setFocus(Qt::TabFocusReason);
    std::vector<std::string> names;
    for (QWidget* w = QApplication::focusWidget(); w && names.size() < 50;) {
        names.push_back(w->objectName().toStdString());
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
        if (w == &first) break;
    }
    return names;
}

// Controls made in an order unlike the screen's: Tab follows the screen, rows top to bottom and
// left to right, a frame's controls together, and a list lying on the top edge of the page it
// chooses before that page. Hidden pages and pictures are passed by.
TEST_F(WindowAccess, TabFollowsTheLayout) {
    QWidget window;
    window.resize(600, 400);
    const auto make = [](auto* w, const char* name, QRect where) {
        w->setObjectName(name);
        w->setGeometry(where);
        return w;
    };
    auto* ok = make(new QPushButton("OK", &window), "ok", {10, 360, 80, 24});
    auto* right = make(new QGroupBox("Right", &window), "right", {300, 10, 280, 330});
    auto* pageA = make(new QGroupBox("Page A", right), "pageA", {10, 60, 260, 260});
    auto* pageB = make(new QGroupBox("Page B", right), "pageB", {10, 60, 260, 260});
    make(new QLineEdit(pageB), "b1", {10, 30, 100, 24});
    make(new QLineEdit(pageA), "a2", {10, 70, 100, 24});
    make(new QLineEdit(pageA), "a1", {10, 30, 100, 24});
    make(new QComboBox(right), "chooser", {60, 52, 200, 24});  // on the pages' top edge
    make(new QLineEdit(right), "name", {10, 20, 100, 24});
    pageB->hide();
    auto* left = make(new QGroupBox("Left", &window), "left", {10, 10, 280, 330});
    make(new QLineEdit(left), "rowB", {10, 62, 100, 24});
    make(new QComboBox(left), "rowAright", {150, 28, 100, 24});  // a few pixels off its row
    make(new QLineEdit(left), "rowAleft", {10, 30, 100, 24});
    auto* picture = make(new QWidget(left), "picture", {10, 100, 100, 100});
    picture->setFocusPolicy(Qt::StrongFocus);  // a drawing widget that would take the focus
    Form form(window);
    form.add("picture", -1, picture, ControlKind::PictureBox);
    make(new QPushButton("Cancel", &window), "cancel", {200, 360, 80, 24});

    OrderTabsByLayout(window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(TabWalk(window, *window.findChild<QWidget*>("rowAleft")),
              (std::vector<std::string>{"rowAleft", "rowAright", "rowB", "name", "chooser", "a1", "a2", "ok",
                                        "cancel"}));
    EXPECT_EQ(FirstTabStop(*right), window.findChild<QWidget*>("name"));
    EXPECT_EQ(FirstTabStop(*pageB), nullptr);
    (void)ok;
}

// A spinner reports its own value and range, not the mirrored position of its bar, under the
// name of the box it steps; an assistive tool that sets the value moves the spinner.
TEST_F(WindowAccess, SpinnerReportsItsValueUnderItsBoxName) {
    QWidget window;
    auto* box = new TextBox(&window);
    box->setAccessibleName("Stars");
    auto* spinner = new Spinner(&window);
    BindSpinner(*box, *spinner, 1, 30000, 5);
    ConnectSpinner(*box, *spinner);
    box->setText("4999");
    for (QObject* part : {static_cast<QObject*>(spinner), static_cast<QObject*>(&spinner->bar())}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(part);
        QAccessibleValueInterface* value = a->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toInt(), 4999);
        EXPECT_EQ(value->minimumValue().toInt(), 1);
        EXPECT_EQ(value->maximumValue().toInt(), 30000);
        EXPECT_EQ(a->text(QAccessible::Name), "Stars");
    }
    QAccessible::queryAccessibleInterface(&spinner->bar())->valueInterface()->setCurrentValue(77);
    EXPECT_EQ(box->text(), "77");
}

// A combo box is read by its own name (else its label's caption), not by the entry it shows; the
// entry is its value. The text field of an editable one carries the combo's name.
TEST_F(WindowAccess, ComboReadByItsNameNotItsEntry) {
    QWidget window;
    Form form(window);  // installs the forms' accessible controls, before any control is made
    auto* label = new QLabel("&Axis\nof turn:", &window);
    auto* labelled = new QComboBox(&window);
    labelled->addItems({"X", "Y"});
    label->setBuddy(labelled);
    auto* named = new QComboBox(&window);
    named->addItems({"X", "Y"});
    named->setAccessibleName("Point 1 Rotation Axis");
    auto* editable = new QComboBox(&window);
    editable->setEditable(true);
    editable->setAccessibleName("Tour list");
    editable->setEditText("1 2 3");

    EXPECT_EQ(NameOf(labelled), "Axis of turn");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(labelled)->text(QAccessible::Value), "X");
    EXPECT_EQ(NameOf(named), "Point 1 Rotation Axis");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(editable);
    EXPECT_EQ(a->text(QAccessible::Value), "1 2 3");
    ASSERT_EQ(a->childCount(), 2);
    EXPECT_EQ(a->child(1)->object(), editable->lineEdit());
    EXPECT_EQ(a->child(1)->text(QAccessible::Name), "Tour list");
    EXPECT_EQ(a->indexOfChild(a->child(1)), 1);
}

// A button's name follows its caption, read on one line.
TEST_F(WindowAccess, ButtonNameFollowsItsCaption) {
    QPushButton button;
    SetCaption(button, "Preview\nGalaxy");
    EXPECT_EQ(NameOf(&button), "Preview Galaxy");
    SetCaption(button, "Stop");
    EXPECT_EQ(NameOf(&button), "Stop");
    SetCaption(button, "&Return to Universe Settings");
    EXPECT_EQ(NameOf(&button), "Return to Universe Settings");
}

}  // namespace
}  // namespace orv::shell::forms
