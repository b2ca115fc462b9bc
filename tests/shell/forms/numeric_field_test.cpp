#include "shell/forms/numeric_field.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <clocale>
#include <functional>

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

    // Alt with a letter is an access key, never typed: not even when no control of the window
    // takes it (the window not active after a dialog closed), where the box saw it as "a".
    QKeyEvent altA(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier, QStringLiteral("a"));
    QApplication::sendEvent(box, &altA);
    EXPECT_EQ(box->text(), "2");
    EXPECT_FALSE(altA.isAccepted());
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
        QObject::connect(box, &TextBox::lostFocus,
                         [this] { ClampTextBox(*box, ClampKind::Integer, 0, 500); });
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
            {"1,2a3", "1", "1"},
            {"1.2.5", "1", "1.2"},
            {"9\n8", "9", "9"},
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

// Text dropped on a box goes through the same filter as typed keys, at the place it is dropped, and
// keeps the leading number as a paste does.
TEST_F(DigitKeys, DroppedTextIsFiltered) {
    QObject::connect(box, &TextBox::keyPress, [this](std::int16_t& key) { FilterDecimalKey(*box, key); });
    struct Case {
        const char* before;
        const char* dropped;
        int at;  // the character the text is dropped in front of
        const char* after;
    };
    const Case cases[] = {
        {"42", "1,2a3", 2, "421"},
        {"4.2", "1.5", 1, "41.2"},
        {"", "-7 e9", 0, ""},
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

// A paste into a number box keeps the leading number of the pasted text, as far as the box takes
// it, and never joins digits across what was refused; blanks and line breaks around the number are
// passed over. Whatever is refused sounds one beep.
TEST_F(DigitKeys, PasteKeepsTheLeadingNumber) {
    enum Filter { Digits, Decimal, Signed };
    struct Case {
        const char* clip;
        Filter filter;
        const char* after;  // the box held "42", all selected; a refused paste leaves it
        int beeps;
    };
    const Case cases[] = {
        {"12abc", Digits, "12", 1},      {"2.5", Digits, "2", 1},    {"2.5", Decimal, "2.5", 0},
        {"-40", Digits, "42", 1},        {"-40", Signed, "-40", 0},  {"1e3", Digits, "1", 1},
        {"1e3", Decimal, "1", 1},        {"0,5", Decimal, "0", 1},   {" 77\r\n", Digits, "77", 0},
        {"\t3.25 ", Decimal, "3.25", 0}, {"12 34", Digits, "12", 1}, {"abc", Digits, "42", 1},
    };
    for (const Case& c : cases) {
        QObject::disconnect(box, &TextBox::keyPress, nullptr, nullptr);
        QObject::connect(box, &TextBox::keyPress, [this, &c](std::int16_t& key) {
            const int at = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
            if (c.filter == Signed && key == '-' && at == 0) return;
            c.filter == Digits || c.filter == Signed ? FilterDigitKey(key) : FilterDecimalKey(*box, key);
        });
        focus(box);
        box->setText("42");
        box->selectAll();
        beeps = 0;
        QApplication::clipboard()->setText(QString::fromUtf8(c.clip));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text().toStdString(), c.after) << c.clip << " filter " << c.filter;
        EXPECT_EQ(beeps, c.beeps) << c.clip << " filter " << c.filter;
    }
}

// A paste is typed at once: a megabyte is refused or cut at the first character the box cannot
// take, with one beep at most, and a name box stops taking characters when it is full.
TEST_F(DigitKeys, AMegabytePasteEndsAtOnceWithOneBeep) {
    int keys = 0;
    bool number = true;
    QObject::connect(box, &TextBox::keyPress, [&](std::int16_t& key) {
        ++keys;
        if (number) FilterDigitKey(key);
    });
    struct Case {
        QString clip;
        bool number;
        int maxLength;
        const char* after;
        int beeps;
    };
    const Case cases[] = {
        {QString(1 << 20, u'x'), true, 5, "", 1},
        {QString("1a").repeated(1 << 19), true, 5, "1", 1},
        {QString(1 << 20, u'7'), true, 5, "77777", 0},
        {QString(1 << 20, u'n'), false, 30, "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", 0},
    };
    focus(box);
    for (const Case& c : cases) {
        number = c.number;
        box->setMaxLength(c.maxLength);
        box->clear();
        keys = beeps = 0;
        QApplication::clipboard()->setText(c.clip);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text().toStdString(), c.after);
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_LE(keys, c.maxLength + 1);  // the characters typed, and the one that ended the paste
    }
}

// A box's limit counts characters, as the store does, and a character beyond the 16-bit range (an
// emoji, two UTF-16 units) is taken whole or not at all, however it arrives: typed, pasted, dropped,
// from an input method or set by code.
TEST_F(DigitKeys, ALimitCountsCharactersAndABoxNeverHoldsHalfOfOne) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600
    const auto typeKey = [&](const QString& text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
    };
    const auto paste = [&](const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    const auto drop = [&](const QString& text) {
        QMimeData data;
        data.setText(text);
        const QPoint at(box->width() - 2, box->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
    };
    const auto compose = [&](const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(box, &event);
    };
    const auto byCode = [&](const QString& text) { box->setText(box->text() + text); };
    struct Case {
        const char* how;
        std::function<void(const QString&)> enter;
        int limit;
        QString before;
        QString entered;
        QString after;
    };
    const QString a29 = QString(29, u'a');
    const Case cases[] = {
        {"typed", typeKey, 3, "ab", emoji, "ab" + emoji},
        {"typed", typeKey, 3, "ab" + emoji, emoji, "ab" + emoji},
        {"typed", typeKey, 3, "abc", emoji, "abc"},
        {"pasted", paste, 30, "", "a" + emoji.repeated(20), "a" + emoji.repeated(20)},
        {"pasted", paste, 30, "", "a" + emoji.repeated(60), "a" + emoji.repeated(29)},
        {"pasted", paste, 30, a29, emoji.repeated(2), a29 + emoji},
        {"dropped", drop, 30, a29, emoji.repeated(2), a29 + emoji},
        {"composed", compose, 30, a29, emoji.repeated(2), a29 + emoji},
        {"set by code", byCode, 30, a29, emoji.repeated(2), a29 + emoji},
        {"set by code", byCode, 30, "", emoji.repeated(40), emoji.repeated(30)},
    };
    QObject::connect(box, &TextBox::keyPress, [](std::int16_t& key) {
        if (key == ',') key = 0;  // a name box's filter: anything else passes
    });
    window.resize(800, 200);
    box->resize(760, box->height());  // a drop at its right edge falls after the text
    focus(box);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " into " + c.before.toStdString());
        box->setMaxLength(c.limit);
        box->setText(c.before);
        box->end(false);
        c.enter(c.entered);
        EXPECT_EQ(box->text(), c.after);
        EXPECT_TRUE(box->text().isValidUtf16());
        EXPECT_EQ(box->maxLength(), c.limit);
    }
}

// A box holds one line: line breaks, tabs and other control characters of a pasted name arrive as
// blanks.
TEST_F(DigitKeys, LineBreaksInAPastedNameBecomeBlanks) {
    QObject::connect(box, &TextBox::keyPress, [](std::int16_t& key) {
        if (key == ',') key = 0;  // a name box keeps out what would break its record, silently
    });
    focus(box);
    QApplication::clipboard()->setText(QString::fromUtf8("Ünïcorn\r\nSpiral,\tArm\u2028End\x01"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QString::fromUtf8("Ünïcorn Spiral Arm End "));
    EXPECT_EQ(beeps, 0);
}

// The context menu's Cut and Copy act on the selection, and opening the menu is not leaving the
// box: nothing is clamped, and Undo is offered after an edit.
TEST_F(DigitKeys, ContextMenuActsOnTheSelectionWithoutLeavingTheBox) {
    int lost = 0;
    int got = 0;
    QObject::connect(box, &TextBox::keyPress, [](std::int16_t& key) { FilterDigitKey(key); });
    QObject::connect(box, &TextBox::gotFocus, [&] {
        ++got;
        SelectAllOnFocus();
    });
    QObject::connect(box, &TextBox::lostFocus, [&] {
        ++lost;
        ClampTextBox(*box, ClampKind::Integer, 1, 30000);
    });
    focus(box);
    box->setText("2500");
    QTest::keyClick(box, Qt::Key_Backspace);  // "250": an edit to undo
    box->setSelection(1, 2);                  // "50"
    got = lost = 0;

    const auto menuAction = [&](const char* name, const char* caption) {
        QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &open);
        QApplication::processEvents();  // the menu shows and takes the focus
        QMenu* menu = nullptr;          // the one open: closed ones are deleted only once an event loop runs
        for (QMenu* m : box->findChildren<QMenu*>())
            if (m->isVisible()) menu = m;
        EXPECT_NE(menu, nullptr);
        if (!menu) return;
        QAction* action = StandardMenuAction(*menu, name, caption);
        EXPECT_NE(action, nullptr) << name;
        if (action) {
            EXPECT_TRUE(action->isEnabled()) << name;
        }
        menu->close();  // the focus comes back, then the chosen entry acts
        if (action) action->trigger();
        QApplication::processEvents();
    };
    menuAction("edit-copy", "&Copy");
    EXPECT_EQ(QApplication::clipboard()->text(), "50");
    EXPECT_EQ(box->text(), "250");
    menuAction("edit-cut", "Cu&t");
    EXPECT_EQ(QApplication::clipboard()->text(), "50");
    EXPECT_EQ(box->text(), "2");
    box->clear();
    menuAction("edit-undo", "&Undo");
    EXPECT_EQ(box->text(), "2");
    QApplication::clipboard()->setText("2.5");  // the menu's Paste keeps the leading number too
    box->selectAll();
    menuAction("edit-paste", "&Paste");
    EXPECT_EQ(box->text(), "2");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(got, 0);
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
        {"0.333333333", ClampKind::Single, 0, 1, "0.3333333"},    // seven significant digits
        {"0.000012345", ClampKind::Single, 0, 1, "0.000012345"},  // never in exponent form
        {"12345678901", ClampKind::Single, 0, 2e10f, "12345680000"},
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

// The spinner answers every change of the box; the box keeps what was typed, and Ctrl+Z takes it back.
TEST_F(SpinnerBinding, UndoTakesBackWhatWasTyped) {
    QObject::connect(box, &TextBox::keyPress, [](std::int16_t& key) { FilterDigitKey(key); });
    box->setText("50");
    BindSpinner(*box, *spinner, 0, 999, 3);
    focus(box);
    box->selectAll();
    QTest::keyClicks(box, "123");
    ASSERT_EQ(spinner->value(), 123);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "50");
    EXPECT_EQ(spinner->value(), 50);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "5");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "");  // emptied while typing; the clamp comes on leaving
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(box->text(), "");
}

// A stored or template number is put into a box whole when it fits the box's length, and clamped
// when it would be cut.
TEST_F(ClampOnLostFocus, StoredNumbersAreClampedNotCut) {
    struct Case {
        const char* text;
        int maxLength;
        ClampKind kind;
        Single lo, hi;
        const char* shown;
    };
    const Case cases[] = {
        {"1500", 3, ClampKind::Integer, 1, 999, "999"},          {"150", 2, ClampKind::Integer, 1, 99, "99"},
        {"5000", 3, ClampKind::Integer, 0, 999, "999"},          {"150", 3, ClampKind::Integer, 1, 99, "150"},
        {"0.33333", 5, ClampKind::Single, 0.5f, 0.9999f, "0.5"}, {"", 3, ClampKind::Integer, 1, 999, ""},
    };
    for (const Case& c : cases) {
        box->setMaxLength(c.maxLength);
        ShowStoredNumber(*box, c.text, c.kind, c.lo, c.hi);
        EXPECT_EQ(box->text(), c.shown) << c.text;
    }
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
