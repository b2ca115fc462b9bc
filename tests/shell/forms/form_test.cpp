#include "shell/forms/form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "shell/forms/field_controls.h"
#include "shell/forms/form_helpers.h"
#include "tests/shell/forms/qt_test_app.h"

namespace orv::shell::forms {
namespace {

using FormControls = testing::WidgetTest;

// A window whose form outlives nothing: its handlers reach into the window, which is already half
// gone while the toolkit moves the focus out of a box during the window's own destruction.
class WindowWithAForm : public QWidget {
public:
    explicit WindowWithAForm(int& handled) : form(*this) {
        box = form.create<TextBox>("txtBox");
        QObject::connect(box, &TextBox::lostFocus, this, [this, &handled] { handled += marker; });
    }
    Form form;
    TextBox* box = nullptr;
    int marker = 1;
};

TEST_F(FormControls, AWindowDestroyedWithTheFocusInABoxRunsNoHandler) {
    int handled = 0;
    auto* window = new WindowWithAForm(handled);
    window->show();
    window->activateWindow();
    window->box->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(window->box->hasFocus());
    delete window;
    EXPECT_EQ(handled, 0);
}

TEST_F(FormControls, ArraysByNameAndIndexInCreationOrder) {
    QWidget window;
    Form form(window);
    auto* frame = form.create<QGroupBox>("fraPage");
    auto* box2 = form.create<TextBox>("txtGalaxy", 2, frame);
    auto* box0 = form.create<TextBox>("txtGalaxy", 0, frame);
    auto* label = form.create<QLabel>("lblGalaxy", 0);
    auto* line = form.create<QFrame>("linSep");
    line->setFrameShape(QFrame::HLine);
    form.create<Spinner>("spnGalaxy", 0, frame);
    auto* single = form.create<QCheckBox>("chkTour");
    QAction menu("File");
    EXPECT_TRUE(form.add("mnuFile", -1, &menu));

    EXPECT_EQ(form.get<TextBox>("txtGalaxy", 0), box0);
    EXPECT_EQ(form.get<TextBox>("txtGalaxy", 2), box2);
    EXPECT_EQ(form.get<QCheckBox>("chkTour"), single);
    // A caller to whom a control may be missing asks for it as optional: nothing, or the wrong
    // class, finds null.
    EXPECT_EQ(form.findOptional("txtGalaxy", 1), nullptr);
    EXPECT_EQ(form.findOptional("txtGalaxy"), nullptr);
    EXPECT_EQ(form.getOptional<QLabel>("txtGalaxy", 0), nullptr);
    EXPECT_EQ(form.getOptional<TextBox>("txtGalaxy", 0), box0);
    // Any other lookup of a name, index or class the window never registered is a misspelling in
    // the code: it ends the program with the name rather than leave a handler unconnected.
    EXPECT_DEATH(form.find("txtGalaxy", 1), "\"txtGalaxy\"\\(1\\)");
    EXPECT_DEATH(form.get<QLabel>("txtGalaxy", 0), "txtGalaxy");
    EXPECT_DEATH(form.get<TextBox>("txtGalaxi", 0), "txtGalaxi");
    EXPECT_EQ(form.indices("txtGalaxy"), (std::vector<int>{0, 2}));
    EXPECT_FALSE(form.add("txtGalaxy", 2, new TextBox(&window)));  // taken

    std::vector<std::string> order;
    std::vector<ControlKind> kinds;
    for (const Control& c : form.controls()) {
        order.push_back(c.name);
        kinds.push_back(c.kind());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"fraPage", "txtGalaxy", "txtGalaxy", "lblGalaxy", "linSep",
                                               "spnGalaxy", "chkTour", "mnuFile"}));
    EXPECT_EQ(kinds, (std::vector<ControlKind>{ControlKind::Frame, ControlKind::TextBox, ControlKind::TextBox,
                                               ControlKind::Label, ControlKind::Line, ControlKind::Spinner,
                                               ControlKind::CheckBox, ControlKind::Menu}));

    EXPECT_EQ(form.container(*box0), frame);
    EXPECT_EQ(form.container(*label), nullptr);

    // Each control answers to its designer name; a name given before it is registered stays.
    EXPECT_EQ(box2->objectName(), "txtGalaxy(2)");
    EXPECT_EQ(single->objectName(), "chkTour");
    EXPECT_EQ(menu.objectName(), "mnuFile");
    auto* named = new QLabel(&window);
    named->setObjectName("picPreview");
    EXPECT_TRUE(form.add("lblPreview", -1, named));
    EXPECT_EQ(named->objectName(), "picPreview");
    // A control that was registered and has since been deleted is found as null, not as a typo.
    delete form.get<QCheckBox>("chkTour");
    EXPECT_EQ(form.find("chkTour"), nullptr);

    delete box2;
    EXPECT_EQ(form.find("txtGalaxy", 2), nullptr);
    EXPECT_EQ(form.indices("txtGalaxy"), (std::vector<int>{0}));
}

TEST_F(FormControls, TextSetByCodeRaisesChangeOnceAndNotForTheSameText) {
    QWidget window;
    auto* box = new TextBox(&window);
    int changes = 0;
    QObject::connect(box, &TextBox::changed, [&] { ++changes; });

    box->setText("12");
    EXPECT_EQ(changes, 1);
    box->setText("12");
    EXPECT_EQ(changes, 1);
    box->setText("");
    EXPECT_EQ(changes, 2);

    // The maximum length also cuts a text that code sets.
    box->setMaxLength(3);
    box->setText("12345");
    EXPECT_EQ(box->text(), "123");
    EXPECT_EQ(changes, 3);

    // Typing raises it per key, as a code change does.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "12");
    EXPECT_EQ(changes, 4);
}

TEST_F(FormControls, CheckBoxesAndListsRaiseClickForCodeSetValues) {
    QWidget window;
    auto* check = new QCheckBox(&window);
    auto* list = new QListWidget(&window);
    auto* combo = new QComboBox(&window);
    list->addItems({"a", "b", "c"});
    combo->addItems({"a", "b", "c"});
    combo->setCurrentIndex(0);
    int checkClicks = 0, listClicks = 0, comboClicks = 0;
    OnClick(*check, [&] { ++checkClicks; });
    OnClick(*list, [&] { ++listClicks; });
    OnClick(*combo, [&] { ++comboClicks; });

    check->setChecked(true);
    check->setChecked(true);
    list->setCurrentRow(1);
    list->setCurrentRow(1);
    combo->setCurrentIndex(2);
    combo->setCurrentIndex(2);
    EXPECT_EQ(checkClicks, 1);
    EXPECT_EQ(listClicks, 1);
    EXPECT_EQ(comboClicks, 1);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(checkClicks, 2);
}

// A layout row is found by name and index; a name the table lacks is a programming error that
// stops the program with the name instead of placing the control at some other row.
TEST(LayoutTable, FindsTheNamedRowAndFailsLoudlyOnAnUnknownName) {
    constexpr ControlOutline kRows[] = {{"fraMain", -1, 0, 0, 100, 100}, {"txtBox", 1, 10, 20, 30, 40}};
    EXPECT_EQ(FindOutline(kRows, "txtBox", 1).rect.top, 20);
    EXPECT_DEATH(FindOutline(kRows, "txtBox", 2), "no row \"txtBox\"\\(2\\) in the layout table");
    EXPECT_DEATH(FindOutline(kRows, "txtBxo"), "txtBxo");
}

}  // namespace
}  // namespace orv::shell::forms
