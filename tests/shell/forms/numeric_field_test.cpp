#include "shell/forms/numeric_field.h"

#include <QClipboard>
#include <QLocale>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <clocale>

#include "shell/forms/field_controls.h"
#include "tests/shell/forms/qt_test_app.h"

namespace orv::shell::forms {
namespace {

// A shown, active window with a row of boxes in tab order, so that focus moves as it does for a
// user; `box` is the one under test, `next` takes the focus from it.
class FieldWindow : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        window.resize(400, 200);
        box = addBox(10);
        next = addBox(40);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    TextBox* addBox(int y) {
        auto* b = new TextBox(&window);
        b->setGeometry(10, y, 120, 24);
        return b;
    }

    void focus(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(w->hasFocus());
    }

    QWidget window;
    TextBox* box = nullptr;
    TextBox* next = nullptr;
};

using DigitKeys = FieldWindow;

TEST_F(DigitKeys, OnlyDigitsAndBackspaceReachTheBox) {
    QObject::connect(box, &TextBox::keyPress, [](std::int16_t& key) { FilterDigitKey(key); });
    focus(box);

    QTest::keyClicks(box, "1a2.b3-");
    EXPECT_EQ(box->text(), "123");
    EXPECT_EQ(beeps, 4);

    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "12");
    EXPECT_EQ(beeps, 4);

    // Other control characters are dropped too.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(box, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "12");
    EXPECT_EQ(beeps, 7);

    // Keys that type no character are not key presses: editing with them goes on, silently.
    box->deselect();
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), "2");
    EXPECT_EQ(beeps, 7);
}

// Select all, copy, cut, paste and undo work in filtered boxes; pasted text passes the same filter
// as typed keys, and the box still clamps its number on leaving.
TEST_F(DigitKeys, EditingShortcutsPassAndPastedTextIsFiltered) {
    const bool decimal[] = {false, true};
    for (const bool isDecimal : decimal) {
        QObject::disconnect(box, &TextBox::keyPress, nullptr, nullptr);
        QObject::connect(box, &TextBox::keyPress, [this, isDecimal](std::int16_t& key) {
            isDecimal ? FilterDecimalKey(*box, key) : FilterDigitKey(key);
        });
        QObject::disconnect(box, &TextBox::lostFocus, nullptr, nullptr);
        QObject::connect(box, &TextBox::lostFocus, [this] { ClampTextBox(*box, ClampKind::Integer, 0, 500); });
        focus(box);
        box->setText("42");
        beeps = 0;

        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(box->selectedText(), "42");
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), "42");
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(box->text(), "");
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->text(), "42");
        EXPECT_EQ(beeps, 0);

        struct Paste {
            const char* clip;
            const char* digitText;
            const char* decimalText;
        };
        const Paste pastes[] = {
            {"7", "7", "7"},
            {"1,2a3", "123", "123"},
            {"1.2.5", "125", "1.25"},
            {"9\n8", "98", "98"},
        };
        for (const Paste& p : pastes) {
            QApplication::clipboard()->setText(QString::fromUtf8(p.clip));
            box->selectAll();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), isDecimal ? p.decimalText : p.digitText) << p.clip;
        }
        EXPECT_GT(beeps, 0);
        QApplication::clipboard()->setText("99999");
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(box->text(), "99999");
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->text(), "500");
    }
}

// Text dropped on a box goes through the same filter as typed keys, at the place it is dropped.
TEST_F(DigitKeys, DroppedTextIsFiltered) {
    QObject::connect(box, &TextBox::keyPress, [this](std::int16_t& key) { FilterDecimalKey(*box, key); });
    struct Case {
        const char* before;
        const char* dropped;
        int at;  // the character the text is dropped in front of
        const char* after;
    };
    const Case cases[] = {
        {"42", "1,2a3", 2, "42123"},
        {"4.2", "1.5", 1, "415.2"},
        {"", "-7 e9", 0, "79"},
    };
    for (const Case& c : cases) {
        box->setText(c.before);
        QMimeData data;
        data.setText(c.dropped);
        QPoint at(0, box->height() / 2);
        while (box->cursorPositionAt(at) < c.at) at.rx() += 1;
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        EXPECT_EQ(box->text().toStdString(), c.after) << c.dropped;
    }
}

TEST_F(DigitKeys, DecimalBoxTakesOnePoint) {
    QObject::connect(box, &TextBox::keyPress, [this](std::int16_t& key) { FilterDecimalKey(*box, key); });
    focus(box);
    struct Case {
        const char* text;
        int selStart;  // -1: caret at the end, nothing selected
        int selLength;
        const char* after;
    };
    const Case cases[] = {
        {"15", -1, 0, "15."},   // the first point passes
        {"1.5", -1, 0, "1.5"},  // a second one is refused
        {"1.5", 0, 3, "."},     // the whole text selected: the point replaces it
        {"1.5", 2, 1, "1.5"},   // only the 5 selected: the text keeps its point
        {"1.5", 1, 2, "1."},    // the selection holds the point that the typed one replaces
        {"", -1, 0, "."},
    };
    int expectedBeeps = 0;
    for (const Case& c : cases) {
        box->setText(c.text);
        if (c.selStart >= 0) box->setSelection(c.selStart, c.selLength);
        QTest::keyClick(box, '.');
        EXPECT_EQ(box->text(), c.after) << c.text << " selection at " << c.selStart;
        if (box->text() == c.text) ++expectedBeeps;
    }
    EXPECT_EQ(beeps, expectedBeeps);

    box->clear();
    QTest::keyClicks(box, "2,5e1");
    EXPECT_EQ(box->text(), "251");
    EXPECT_EQ(beeps, expectedBeeps + 2);
}

using ClampOnLostFocus = FieldWindow;

TEST_F(ClampOnLostFocus, WritesTheClampedNumberBackInEveryLocale) {
    struct Case {
        const char* text;
        ClampKind kind;
        Single lo;
        Single hi;
        const char* shown;
    };
    const Case cases[] = {
        {"", ClampKind::Integer, 1, 10, "1"},  // empty reads 0, below the lower bound
        {"", ClampKind::Integer, -5, 10, "0"},
        {"-5", ClampKind::Integer, -10, 10, "0"},  // the number ends before the sign
        {"2.5", ClampKind::Integer, 0, 10, "2"},   // halves to even
        {"3.5", ClampKind::Integer, 0, 10, "4"},
        {"2.5", ClampKind::Single, 0, 10, "2.5"},
        {"12abc", ClampKind::Integer, 0, 100, "12"},
        {"0.9975", ClampKind::Single, 0.1f, 0.9999f, "0.9975"},
        {"0.05", ClampKind::Single, 0.1f, 0.9999f, "0.1"},
        {"0.333333333", ClampKind::Single, 0, 1, "0.3333333"},  // seven significant digits
        {"1e400", ClampKind::Single, 0, 5, "5"},
        {"99999999", ClampKind::Integer, 0, 30000, "30000"},  // too large for 16 bits: still clamped
        {"70000", ClampKind::Long, 0, 1e6f, "70000"},
        {"1e12", ClampKind::Long, 0, 2e9f, "2000000000"},
        {"5", ClampKind::Integer, 10, 0, "10"},  // crossed bounds: the lower one wins below it
        {"20", ClampKind::Integer, 10, 0, "0"},
        {"42x", ClampKind::None, 0, 10, "42x"},  // no kind leaves the box alone
    };
    const Case* current = nullptr;
    QObject::connect(box, &TextBox::lostFocus,
                     [&] { ClampTextBox(*box, current->kind, current->lo, current->hi); });

    const QLocale previous;
    for (const QLocale& locale : {QLocale(QLocale::C), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        std::setlocale(LC_ALL, locale.language() == QLocale::German ? "de_DE.UTF-8" : "C");
        for (const Case& c : cases) {
            current = &c;
            box->setText(c.text);
            focus(box);
            QTest::keyClick(box, Qt::Key_Tab);
            ASSERT_TRUE(next->hasFocus());
            EXPECT_EQ(box->text(), c.shown)
                << c.text << " kind " << static_cast<int>(c.kind) << " in " << locale.name().toStdString();
        }
    }
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(previous);
}

TEST(SpinnerStep, FollowsTheUpperBound) {
    const std::pair<Integer, Integer> cases[] = {{1, 1},      {100, 1},   {101, 5},   {360, 5},
                                                 {998, 5},    {999, 10},  {9999, 10}, {29999, 10},
                                                 {30000, 50}, {32767, 50}};
    for (const auto& [hi, step] : cases) EXPECT_EQ(SpinnerStep(hi), step) << hi;
}

class SpinnerBinding : public FieldWindow {
protected:
    void SetUp() override {
        FieldWindow::SetUp();
        spinner = new Spinner(&window);
        spinner->setGeometry(140, 10, 20, 120);
        spinner->show();
        ConnectSpinner(*box, *spinner);
    }

    // Clicks the spinner's upper or lower arrow.
    void clickArrow(bool up) {
        QScrollBar& bar = spinner->bar();
        const int y = up ? 3 : bar.height() - 4;
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() / 2, y));
    }

    Spinner* spinner = nullptr;
};

TEST_F(SpinnerBinding, BindingClampsTheBoxAndSetsRangeStepAndLength) {
    struct Case {
        const char* text;
        Integer lo, hi, maxLength;
        const char* shown;
    };
    const Case cases[] = {
        {"500abc", 0, 360, 3, "360"},
        {"", 10, 99, 2, "10"},
        {"40000", 1, 30000, 5, "30000"},  // beyond 16 bits: clamped all the same
        {"2.5", 0, 100, 3, "2"},
        {"0000000000000360", 0, 999, 3, "360"},  // read whole, before any length applies
    };
    for (const Case& c : cases) {
        box->setMaxLength(32767);
        box->setText(c.text);
        BindSpinner(*box, *spinner, c.lo, c.hi, c.maxLength);
        EXPECT_EQ(box->text(), c.shown) << c.text;
        EXPECT_EQ(box->maxLength(), c.maxLength);
        EXPECT_EQ(spinner->min(), c.lo);
        EXPECT_EQ(spinner->max(), c.hi);
        EXPECT_EQ(spinner->smallChange(), SpinnerStep(c.hi));
        EXPECT_EQ(QString::number(spinner->value()), box->text());
    }
}

TEST_F(SpinnerBinding, UpRaisesAndTheBoxFollows) {
    box->setText("100");
    BindSpinner(*box, *spinner, 0, 360, 3);
    ASSERT_EQ(spinner->value(), 100);

    clickArrow(true);
    EXPECT_EQ(spinner->value(), 105);
    EXPECT_EQ(box->text(), "105");
    clickArrow(false);
    EXPECT_EQ(box->text(), "100");

    focus(spinner);
    QTest::keyClick(&spinner->bar(), Qt::Key_Up);
    EXPECT_EQ(box->text(), "105");
    QTest::keyClick(&spinner->bar(), Qt::Key_Down);
    QTest::keyClick(&spinner->bar(), Qt::Key_Down);
    EXPECT_EQ(box->text(), "95");

    // The ends of the range hold.
    box->setText("360");
    clickArrow(true);
    EXPECT_EQ(box->text(), "360");
    box->setText("0");
    clickArrow(false);
    EXPECT_EQ(box->text(), "0");
    EXPECT_EQ(spinner->value(), 0);
}

TEST_F(SpinnerBinding, TypingMovesTheSpinnerWithoutRewritingTheBox) {
    QObject::connect(box, &TextBox::keyPress, [](std::int16_t& key) { FilterDigitKey(key); });
    box->setText("50");
    BindSpinner(*box, *spinner, 10, 999, 3);
    focus(box);
    box->selectAll();

    // "1" is below the range on the way to "15": the spinner keeps its value, the box its text.
    QTest::keyClick(box, '1');
    EXPECT_EQ(box->text(), "1");
    EXPECT_EQ(spinner->value(), 50);
    QTest::keyClick(box, '5');
    EXPECT_EQ(box->text(), "15");
    EXPECT_EQ(spinner->value(), 15);
    QTest::keyClicks(box, "00");  // the maximum length holds the box at three digits
    EXPECT_EQ(box->text(), "150");
    EXPECT_EQ(spinner->value(), 150);
    clickArrow(true);
    EXPECT_EQ(box->text(), "160");
}

class SelectAll : public FieldWindow {
protected:
    void SetUp() override {
        FieldWindow::SetUp();
        locked = addBox(70);
        locked->setLocked(true);
        locked->show();
        for (TextBox* b : {box, next, locked}) {
            b->setText("12345");
            if (b != box) QObject::connect(b, &TextBox::gotFocus, [] { SelectAllOnFocus(); });
        }
    }

    TextBox* locked = nullptr;
};

TEST_F(SelectAll, ByKeyboardAndByMouse) {
    focus(box);
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_TRUE(next->hasFocus());
    EXPECT_EQ(next->selectedText(), "12345");

    // Without the handler, reaching a box by keyboard selects nothing.
    QTest::keyClick(next, Qt::Key_Backtab);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_FALSE(box->hasSelectedText());

    // A click gives the focus and then places the caret; the selection is made after it.
    QTest::mouseClick(next, Qt::LeftButton, {}, QPoint(8, next->height() / 2));
    ASSERT_TRUE(next->hasFocus());
    EXPECT_EQ(next->selectedText(), "12345");
    QApplication::processEvents();
    EXPECT_EQ(next->selectedText(), "12345");
}

TEST_F(SelectAll, LeavesALockedBoxsCaretWhereTheClickPutIt) {
    focus(box);
    QTest::mouseClick(locked, Qt::LeftButton, {}, QPoint(locked->width() - 8, locked->height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(locked->hasFocus());
    EXPECT_FALSE(locked->hasSelectedText());
    EXPECT_EQ(locked->cursorPosition(), 5);
}

}  // namespace
}  // namespace orv::shell::forms
