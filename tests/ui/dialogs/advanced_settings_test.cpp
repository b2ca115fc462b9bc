// The advanced settings dialog over a memory store: what OK writes, what Cancel leaves, the
// read-only store, the clamps and the one-line message.
#include "ui/dialogs/advanced_settings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "settings/registry.h"
#include "settings/whole_settings.h"
#include "shell/forms/field_controls.h"
#include "tests/ui/support/ui_test_session.h"
#include "ui/dialogs/advanced_values.h"

namespace orv::ui::dialogs {
namespace {

using shell::forms::TextBox;

// The messages shown, in order.
using RecordingMessages = settings::testing::ShownMessages;

class AdvancedSettingsTest : public ::testing::Test {
protected:
    std::unique_ptr<testing::TestSession> s = std::make_unique<testing::TestSession>();
    RecordingMessages messages;

    std::string Stored(std::string_view name) {
        return s->store.read(1, settings::SettingsKey(settings::kAppKey, settings::kAdvancedSection), name)
            .value_or("<missing>");
    }
    void Seed(std::string_view name, std::string_view value) {
        s->registry.RegWriteString(settings::kAdvancedSection, name, std::string(value));
    }
    static TextBox& Field(AdvancedSettingsDialog& d, int index) {
        return *d.form().get<TextBox>("txtAdv", index);
    }
};

TEST_F(AdvancedSettingsTest, advanced_OkOnEmptyStoreWritesItsValuesAndNoOthers) {
    AdvancedSettingsDialog dialog(s->ui, messages);
    EXPECT_FALSE(Field(dialog, 9).isEnabled());
    // The default family is kept whether or not it is installed here.
    const QString expectedFont = "Arial";
    dialog.cmdOK_Click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.texts.empty());
    const std::pair<const char*, std::string> expected[] = {{"Adv_FontName", expectedFont.toStdString()},
                                                            {"LockMessage", ""},
                                                            {"Adv_TimeDelay", "40"},
                                                            {"FocalLength", "1"},
                                                            {"Adv_FontSize", "20"},
                                                            {"Adv_FontHueV", "180"},
                                                            {"Adv_Randomize", "0"},
                                                            {"Adv_RandomMag", "5"},
                                                            {"Adv_RandomExp", "2"},
                                                            {"Adv_WinResize", "0"},
                                                            {"Adv_MouseMove", "0"},
                                                            {"Adv_DispBackG", "0"}};
    for (const auto& [name, value] : expected) EXPECT_EQ(Stored(name), value) << name;
    // The twelve values and the dialog's placement, nothing else.
    EXPECT_EQ(s->store.valueCount(1), 12u + 2u);
    EXPECT_TRUE(
        s->store.read(1, settings::SettingsKey(settings::kAppKey, "General\\Advanced"), "WindowState"));
}

// Values held for the properties window's Accept (a factory reset's, an opened template's) are the
// ones the dialog shows; its OK stores the user's choice, which Accept then leaves alone.
TEST_F(AdvancedSettingsTest, advanced_ShowsHeldValuesAndOkSupersedesThem) {
    Seed("Adv_TimeDelay", "120");
    Seed("Adv_FontSize", "33");
    s->ui.staged = settings::AdvancedDefaults();
    s->ui.staged[{"advanced", "adv_timedelay"}] = "77";  // as a template may spell it
    s->ui.staged.erase({std::string(settings::kAdvancedSection), "Adv_TimeDelay"});
    {
        AdvancedSettingsDialog dialog(s->ui, messages);
        EXPECT_EQ(Field(dialog, 0).text(), "77");
        EXPECT_EQ(Field(dialog, 2).text(), "20") << "the held default, not the stored 33";
        dialog.reject();
    }
    EXPECT_EQ(s->ui.staged.size(), 12u) << "Cancel leaves the held values waiting";

    AdvancedSettingsDialog dialog(s->ui, messages);
    Field(dialog, 0).setText("90");
    dialog.cmdOK_Click();
    EXPECT_EQ(Stored("Adv_TimeDelay"), "90");
    EXPECT_EQ(Stored("Adv_FontSize"), "33") << "a held value the user left stays held";
    EXPECT_EQ(s->ui.staged.size(), 11u) << "Accept would write the held delay over the dialog's";
    EXPECT_EQ(settings::FindHeld(s->ui.staged, "Advanced", "Adv_TimeDelay"), s->ui.staged.end());
}

// With a factory reset waiting for the properties window's Accept, OK stores only what the user
// changed in the dialog: a Cancel of the properties window then keeps the user's stored values.
TEST_F(AdvancedSettingsTest, advanced_OkOverHeldValuesStoresOnlyWhatTheUserChanged) {
    Seed("Adv_TimeDelay", "55");
    Seed("Adv_FontSize", "33");
    Seed("Adv_WinResize", "2");
    Seed("LockMessage", "Stored");
    s->ui.staged = settings::AdvancedDefaults();
    AdvancedSettingsDialog dialog(s->ui, messages);
    EXPECT_EQ(Field(dialog, 0).text(), "40");
    EXPECT_EQ(Field(dialog, 2).text(), "20");
    EXPECT_FALSE(dialog.form().get<QCheckBox>("chkResize")->isChecked()) << "the held default";
    Field(dialog, 3).setText("200");
    dialog.form().get<QCheckBox>("chkMouseM")->setChecked(true);
    dialog.cmdOK_Click();

    const std::pair<const char*, const char*> stored[] = {{"Adv_TimeDelay", "55"}, {"Adv_FontSize", "33"},
                                                          {"Adv_WinResize", "2"},  {"LockMessage", "Stored"},
                                                          {"Adv_FontHueV", "200"}, {"Adv_MouseMove", "1"}};
    for (const auto& [name, value] : stored) EXPECT_EQ(Stored(name), value) << name;
    EXPECT_EQ(s->store.valueCount(1), 6u + 2u) << "nothing else written but the placement";
    EXPECT_EQ(s->ui.staged.size(), 10u) << "the reset still waits for Accept, but for the two changed";
    EXPECT_EQ(settings::FindHeld(s->ui.staged, "Advanced", "Adv_FontHueV"), s->ui.staged.end());
    EXPECT_EQ(settings::FindHeld(s->ui.staged, "Advanced", "Adv_MouseMove"), s->ui.staged.end());
}

// OK untouched on a store holding values at the edges of their kinds, written by another program or
// an older file, leaves every row as it was.
TEST_F(AdvancedSettingsTest, advanced_UntouchedOkLeavesEveryEdgeValueAsStored) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const std::string twoLines = "Hello\r\nWorld";  // 12 characters as stored
    const std::string atLimit = twoLines + emoji.repeated(88).toStdString();
    const std::pair<const char*, std::string> edges[] = {
        {"Adv_FontName", "Orv Missing Family"},
        {"LockMessage", atLimit},
        {"Adv_TimeDelay", "0"},
        {"FocalLength", "0.01"},
        {"Adv_FontSize", "80"},
        {"Adv_FontHueV", "359"},
        {"Adv_Randomize", "-1"},
        {"Adv_RandomMag", "100"},
        {"Adv_RandomExp", "1"},
        {"Adv_WinResize", "2"},
        {"Adv_MouseMove", "2"},
        {"Adv_DispBackG", "-1"},
    };
    for (const std::string& message : {atLimit, twoLines, std::string("one\ntwo\r\n\r\nthree")}) {
        s = std::make_unique<testing::TestSession>();
        for (const auto& [name, value] : edges)
            Seed(name, name == std::string("LockMessage") ? message : value);
        const auto key = settings::SettingsKey(settings::kAppKey, settings::kAdvancedSection);
        const auto before = s->store.readKey(1, key);
        AdvancedSettingsDialog dialog(s->ui, messages);
        for (const char* box : {"chkRandom", "chkResize", "chkMouseM", "chkBackGr"})
            EXPECT_TRUE(dialog.form().get<QCheckBox>(box)->isChecked()) << box << " shows the switch on";
        EXPECT_EQ(dialog.form().get<QPlainTextEdit>("txtMessage")->document()->blockCount(),
                  message == twoLines || message == atLimit ? 2 : 4);
        dialog.cmdOK_Click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(s->store.readKey(1, key), before);
    }
}

TEST_F(AdvancedSettingsTest, advanced_DefaultsThenCancelWritesNothingButPlacement) {
    Seed("Adv_TimeDelay", "120");
    Seed("LockMessage", "Gone fishing");
    Seed("Adv_Randomize", "1");
    AdvancedSettingsDialog dialog(s->ui, messages);
    EXPECT_TRUE(Field(dialog, 9).isEnabled());
    dialog.cmdDefaults_Click();
    EXPECT_EQ(dialog.form().get<QComboBox>("cboFont")->currentText(), "Arial");
    EXPECT_EQ(Field(dialog, 0).text(), "40");
    EXPECT_FALSE(Field(dialog, 9).isEnabled());
    dialog.reject();

    EXPECT_EQ(Stored("Adv_TimeDelay"), "120");
    EXPECT_EQ(Stored("LockMessage"), "Gone fishing");
    EXPECT_EQ(Stored("Adv_Randomize"), "1");
    EXPECT_EQ(s->store.valueCount(1), 3u + 2u);
}

// A stored family this system lacks is kept by an untouched OK, and by Defaults for the default
// family: the message draws with the closest installed face, and the dialog says which one.
TEST_F(AdvancedSettingsTest, advanced_AFontThatIsNotInstalledStaysStoredAndTheFaceUsedIsNamed) {
    const QString missing = "Orv Missing Family";
    ASSERT_FALSE(QFontDatabase::families().contains(missing));
    Seed("Adv_FontName", missing.toStdString());
    AdvancedSettingsDialog dialog(s->ui, messages);
    auto* fonts = dialog.form().get<QComboBox>("cboFont");
    auto* note = dialog.form().get<QLabel>("lblFontUsed");
    ASSERT_NE(note, nullptr);
    const QString used = QFontInfo(QFont(missing)).family();
    EXPECT_EQ(fonts->currentText(), missing);
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(), "Not installed: shown in " + used);
    EXPECT_EQ(QFontInfo(dialog.form().get<QPlainTextEdit>("txtMessage")->font()).family(), used);

    // An installed family chosen: nothing to say.
    const int installed = fonts->findText(QFontDatabase::families().value(0));
    ASSERT_GE(installed, 0);
    fonts->setCurrentIndex(installed);
    EXPECT_TRUE(note->isHidden());
    fonts->setCurrentIndex(fonts->findText(missing));
    EXPECT_FALSE(note->isHidden());
    dialog.cmdOK_Click();
    EXPECT_EQ(Stored("Adv_FontName"), missing.toStdString());
}

// A read-only store and one another program holds are each named as what they are.
TEST_F(AdvancedSettingsTest, advanced_OkOnRefusingStoreSaysWhyAndKeepsTheDialogsValues) {
    const std::pair<platform::StoreFailure, std::string_view> cases[] = {
        {platform::StoreFailure::Refused, settings::kRegistryReadOnlyMessage},
        {platform::StoreFailure::InUse, settings::kStoreInUseMessage}};
    for (const auto& [why, message] : cases) {
        s = std::make_unique<testing::TestSession>();
        messages.texts.clear();
        AdvancedSettingsDialog dialog(s->ui, messages);
        Field(dialog, 0).setText("75");
        s->store.setReadOnly(true, why);
        dialog.cmdOK_Click();

        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], message);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(Field(dialog, 0).text(), "75");
        EXPECT_EQ(Stored("Adv_TimeDelay"), "<missing>");

        // Once the store takes writes again, the same OK saves the kept values.
        s->store.setReadOnly(false);
        dialog.cmdOK_Click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(Stored("Adv_TimeDelay"), "75");
    }
}

// OK clamps the first four fields; the randomization's two are clamped only as they lose the
// focus, so a stored value the user never focuses is written back as it was read.
TEST_F(AdvancedSettingsTest, advanced_OkClampsTheFirstFourFieldsAndTheOthersOnlyOnLeaving) {
    const struct {
        const char* name;
        const char* stored;
        const char* written;
    } cases[] = {
        {"Adv_RandomMag", "500", "500"}, {"Adv_RandomExp", "1e3", "1e3"},  {"Adv_FontSize", "5", "10"},
        {"Adv_FontHueV", "400", "359"},  {"FocalLength", "0.001", "0.01"}, {"Adv_TimeDelay", "007", "7"},
    };
    for (const char* randomize : {"0", "1"}) {
        SCOPED_TRACE(randomize);
        Seed("Adv_Randomize", randomize);
        for (const auto& c : cases) Seed(c.name, c.stored);
        AdvancedSettingsDialog dialog(s->ui, messages);
        EXPECT_EQ(Field(dialog, 9).text(), "500");  // shown as stored until clamped
        dialog.cmdOK_Click();
        for (const auto& c : cases) EXPECT_EQ(Stored(c.name), c.written) << c.name;
    }
    // Longer than its box, the stored value shows clamped, and is still kept while the box shows that.
    Seed("Adv_RandomExp", "1500");
    Seed("Adv_RandomMag", "250");
    {
        AdvancedSettingsDialog dialog(s->ui, messages);
        EXPECT_EQ(Field(dialog, 10).text(), "100");
        dialog.cmdOK_Click();
        EXPECT_EQ(Stored("Adv_RandomExp"), "1500");
    }
    // Passing through a field clamps it as it loses the focus.
    AdvancedSettingsDialog dialog(s->ui, messages);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    Field(dialog, 9).setFocus();
    QTest::keyClick(&Field(dialog, 9), Qt::Key_Tab);
    dialog.cmdOK_Click();
    EXPECT_EQ(Stored("Adv_RandomMag"), "100");
    EXPECT_EQ(Stored("Adv_RandomExp"), "1500");
}

// A stored text longer than its box allows is clamped into its range, not cut to the box's length.
TEST_F(AdvancedSettingsTest, advanced_StoredTextsLongerThanTheBoxAreClampedNotCut) {
    const struct {
        const char* name;
        int box;
        const char* stored;
        const char* shown;
    } cases[] = {
        {"Adv_TimeDelay", 0, "1500", "999"},
        {"Adv_FontSize", 2, "100", "80"},
        {"Adv_FontHueV", 3, "0360", "359"},
    };
    for (const auto& c : cases) Seed(c.name, c.stored);
    AdvancedSettingsDialog dialog(s->ui, messages);
    for (const auto& c : cases) EXPECT_EQ(Field(dialog, c.box).text(), c.shown) << c.name;
    dialog.cmdOK_Click();
    for (const auto& c : cases) EXPECT_EQ(Stored(c.name), c.shown) << c.name;
}

// Typing stops at the message's limit with the caret where it was, and a paste is cut to the room
// that is left.
// The message's limit counts characters as the store does (a line break, CR LF, counts two): a
// character beyond the 16-bit range at the limit is taken whole or refused, typed or pasted.
TEST_F(AdvancedSettingsTest, advanced_MessageCountsCharactersNotHalvesOfThem) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    AdvancedSettingsDialog dialog(s->ui, messages);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* message = dialog.form().get<QPlainTextEdit>("txtMessage");
    message->setFocus();
    struct Case {
        QString before;
        QString pasted;  // else typed
        QString typed;
        QString after;
    };
    const Case cases[] = {
        {"", "a" + emoji.repeated(60), "", "a" + emoji.repeated(60)},
        {"", "a" + emoji.repeated(120), "", "a" + emoji.repeated(99)},
        {QString(99, 'a'), emoji.repeated(2), "", QString(99, 'a') + emoji},
        {QString(99, 'a'), "", emoji, QString(99, 'a') + emoji},
        {QString(100, 'a'), "", emoji, QString(100, 'a')},
        {QString(98, 'a'), "\r\n" + emoji, "", QString(98, 'a') + "\n"},
        {QString(99, 'a'), "\r\nb", "", QString(99, 'a')},
    };
    for (const Case& c : cases) {
        message->setPlainText(c.before);
        message->moveCursor(QTextCursor::End);
        if (!c.pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(message, Qt::Key_V, Qt::ControlModifier);
        } else {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c.typed);
            QApplication::sendEvent(message, &press);
        }
        EXPECT_EQ(message->toPlainText(), c.after) << c.before.size() << " then " << c.pasted.size();
    }
    message->setPlainText("a" + emoji.repeated(120));  // another program's text: shown to the limit
    EXPECT_EQ(message->toPlainText(), "a" + emoji.repeated(99));
    message->moveCursor(QTextCursor::End);
    QTest::keyClick(message, Qt::Key_Backspace);
    dialog.cmdOK_Click();
    EXPECT_EQ(Stored("LockMessage"), ("a" + emoji.repeated(98)).toStdString());
}

TEST_F(AdvancedSettingsTest, advanced_MessageStopsAtItsLimitWhereTheUserTypes) {
    AdvancedSettingsDialog dialog(s->ui, messages);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* message = dialog.form().get<QPlainTextEdit>("txtMessage");
    message->setFocus();
    const QString full = "Hello" + QString(95, '.');
    message->setPlainText(full);
    message->moveCursor(QTextCursor::End);
    QTest::keyClicks(message, "XYZ");
    EXPECT_EQ(message->toPlainText(), full);
    EXPECT_EQ(message->textCursor().position(), 100);

    message->setPlainText("Hello");
    message->moveCursor(QTextCursor::End);
    QTest::keyClicks(message, " ABC");
    EXPECT_EQ(message->toPlainText(), "Hello ABC");
    QGuiApplication::clipboard()->setText(QString(200, 'x'));
    message->paste();
    EXPECT_EQ(message->toPlainText(), "Hello ABC" + QString(91, 'x'));
    EXPECT_EQ(message->textCursor().position(), 100);
}

// The message keeps its line breaks: Ctrl+Enter types one (Enter is OK's), and each is stored as
// CR LF, which counts two characters of the limit as it does in the store.
TEST_F(AdvancedSettingsTest, advanced_MessageKeepsItsLineBreaksAndCtrlEnterTypesOne) {
    Seed("LockMessage", "Hello");
    AdvancedSettingsDialog dialog(s->ui, messages);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* message = dialog.form().get<QPlainTextEdit>("txtMessage");
    message->setFocus();
    message->moveCursor(QTextCursor::End);
    QTest::keyClick(message, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(message, "World ");
    EXPECT_EQ(message->document()->blockCount(), 2);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    QTest::keyClick(message, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Stored("LockMessage"), "Hello\r\nWorld");

    EXPECT_EQ(StoredMessage(QString(120, 'x') + "\n"), QString(100, 'x').toStdString());
    EXPECT_EQ(StoredMessage("  a\n\nb\tc "), "a\r\n\r\nb\tc");
}

TEST_F(AdvancedSettingsTest, advanced_EnterAfterTypingClampsTheFieldAndSaves) {
    AdvancedSettingsDialog dialog(s->ui, messages);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    TextBox& size = Field(dialog, 2);
    size.setFocus();
    size.selectAll();
    QTest::keyClicks(&size, "5.");  // the point is dropped
    dialog.form().get<QCheckBox>("chkRandom")->setChecked(true);
    TextBox& magnitude = Field(dialog, 9);
    magnitude.setFocus();
    magnitude.selectAll();
    QTest::keyClicks(&magnitude, "0");
    QTest::keyClick(&magnitude, Qt::Key_Return);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Stored("Adv_FontSize"), "10");
    EXPECT_EQ(Stored("Adv_RandomMag"), "1");
    EXPECT_EQ(Stored("Adv_Randomize"), "1");
}

TEST(AdvancedValues, advanced_ArrowKeysStepAndStopAtTheBoundInTheirDirection) {
    const struct {
        double number;
        Integer step;
        double lo, hi;
        bool up;
        Integer result;
    } cases[] = {
        {995, 10, 0, 999, true, 999}, {5, 10, 0, 999, false, 0}, {5, 1, 10, 80, true, 6},
        {400, 5, 0, 359, false, 395}, {0, 1, 1, 100, false, 1},  {0.5, 1, 1, 100, true, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArrowStepValue(c.number, c.step, c.lo, c.hi, c.up), c.result)
            << c.number << (c.up ? " up" : " down");
}

// A field's caption shows the range of its value's row: whole numbers as such, a decimal value's
// whole bound with one decimal.
TEST_F(AdvancedSettingsTest, advanced_CaptionsShowTheRangesOfTheirValuesRows) {
    AdvancedSettingsDialog dialog(s->ui, messages);
    const struct {
        int field;
        const char* label;
        const char* labelName;
        int labelIndex;
        const char* shown;
    } cases[] = {
        {0, "Frame delay in milliseconds", "lblAdv", 0, "Frame delay in milliseconds (0 - 999):"},
        {1, "Focal length distance", "lblAdv", 1, "Focal length distance (0.01 - 10.0):"},
        {3, "Text Hue", "lblFontHue", -1, "Text Hue (0 - 359):"},
        {9, "Randomization Magnitude", "lblAdv", 9, "Randomization Magnitude (1 - 100):"},
        {10, "Bias Exponent to Normal", "lblAdv", 10, "Bias Exponent to Normal (1 - 100):"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldCaption(c.label, *AdvancedFieldAt(c.field)), c.shown);
        EXPECT_EQ(dialog.form().get<QLabel>(c.labelName, c.labelIndex)->text().toStdString(), c.shown);
    }
    const settings::AdvancedValue tenths{"Tenths", "0.5", settings::AdvancedKind::Decimal, 0, 2.5,
                                         false,    false};
    const AdvancedField field{0, &tenths, settings::ClampKind::Single, 3, false, true, help::kNoHelpTopic};
    EXPECT_EQ(FieldCaption("Tenths", field), "Tenths (0.0 - 2.5):");
}

TEST_F(AdvancedSettingsTest, WindowPictures) {
    const QByteArray folder = qgetenv("ORV_WRITE_WINDOW_IMAGES");
    if (folder.isEmpty()) GTEST_SKIP() << "ORV_WRITE_WINDOW_IMAGES is not set";
    Seed("LockMessage", "Welcome to the universe");
    Seed("Adv_FontHueV", "40");
    Seed("Adv_Randomize", "1");
    AdvancedSettingsDialog dialog(s->ui, messages);
    dialog.show();
    EXPECT_TRUE(dialog.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath("advanced_settings.png")));
}

}  // namespace
}  // namespace orv::ui::dialogs
