#include "ui/dialogs/advanced_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>

#include "settings/general_rows.h"
#include "settings/number_text.h"
#include "settings/value_helpers.h"
#include "settings/whole_settings.h"
#include "shell/forms/field_controls.h"
#include "shell/forms/form_helpers.h"
#include "shell/forms/message_box.h"
#include "shell/forms/numeric_field.h"
#include "shell/forms/plain_controls.h"
#include "shell/forms/window_placement.h"
#include "ui/dialogs/advanced_values.h"
#include "ui/help/help.h"

namespace orv::ui::dialogs {
namespace {

namespace forms = shell::forms;
using forms::TextBox;

constexpr std::string_view kPlacementSection = settings::kAdvancedPlacement;

// Where each control stands, in twips, inside its frame (or on the window for frames, buttons
// and `chkRandom`). The height of the window and the top of the randomization frame follow from
// the frame above it when the dialog opens.
using forms::ControlOutline;
// clang-format off
constexpr ControlOutline kOutlines[] = {
    {"fraDelay", -1, 120, 60, 5160, 1035},
    {"lblAdv", 0, 150, 330, 3600, 255},  {"txtAdv", 0, 3840, 285, 810, 315},  {"spnAdv", 0, 4650, 285, 255, 315},
    {"lblAdv", 1, 150, 690, 3600, 255},  {"txtAdv", 1, 3840, 645, 810, 315},
    {"fraMessage", -1, 120, 1155, 5160, 2325},
    {"lblFontName", -1, 150, 330, 600, 255}, {"cboFont", -1, 960, 285, 3945, 330},
    {"lblFontSize", -1, 150, 750, 600, 255}, {"txtAdv", 2, 960, 705, 555, 315}, {"spnAdv", 2, 1515, 705, 255, 315},
    {"lblFontHue", -1, 1920, 750, 1860, 255}, {"txtAdv", 3, 3840, 705, 810, 315}, {"spnAdv", 3, 4650, 705, 255, 315},
    {"lblMsgText", -1, 150, 1155, 600, 255}, {"lblFontUsed", -1, 960, 1155, 3945, 255},
    {"txtMessage", -1, 150, 1410, 4755, 780},
    {"fraOpsProps", -1, 120, 3540, 5160, 1170},
    {"chkResize", -1, 150, 300, 4755, 255}, {"chkMouseM", -1, 150, 585, 4755, 255},
    {"chkBackGr", -1, 150, 870, 4755, 255},
    {"fraExtraOrrivane", -1, 120, 4740, 5160, 1095},
    {"chkRandom", -1, 240, 4740, 2460, 255},
    {"lblAdv", 9, 150, 345, 3600, 255},  {"txtAdv", 9, 3840, 300, 810, 315},  {"spnAdv", 9, 4650, 300, 255, 315},
    {"lblAdv", 10, 150, 705, 3600, 255}, {"txtAdv", 10, 3840, 660, 810, 315}, {"spnAdv", 10, 4650, 660, 255, 315},
    {"cmdOK", -1, 5460, 135, 1215, 375},  {"cmdDefaults", -1, 5460, 615, 1215, 375},
    {"cmdDismiss", -1, 5460, 1095, 1215, 375}, {"cmdHelp", -1, 5460, 1575, 1215, 375},
};
// clang-format on
constexpr int kClientWidth = 6795;

const ControlOutline& OutlineOf(std::string_view name, int index) {
    return forms::FindOutline(kOutlines, name, index);
}

// The length of the longest start of `text` made of whole characters that takes at most `room`
// characters in the store.
qsizetype FittingStart(QStringView text, qsizetype room) {
    qsizetype end = 0;
    while (end < text.size()) {
        const bool pair =
            text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate();
        const qsizetype next = end + (pair ? 2 : 1);
        const qsizetype cost = StoredMessageLength(text.mid(end, next - end));
        if (cost > room) break;
        room -= cost;
        end = next;
    }
    return end;
}

// The message box: several lines of at most `limit` characters as the store counts them (a line
// break, stored as CR LF, counts two). Enter goes to the dialog (OK) and Ctrl+Enter types a line
// break. What does not fit whole is refused: typing beeps, a paste takes the start that fits, and
// the caret stays where the user put it.
class MessageTextBox : public QPlainTextEdit {
public:
    MessageTextBox(qsizetype limit, QWidget* parent) : QPlainTextEdit(parent), limit_(limit) {
        // Text that comes in some other way (code, a drop, an input method) is cut at the end.
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            const QString text = toPlainText();
            if (StoredMessageLength(text) <= limit_) return;
            QTextCursor excess(document());
            excess.setPosition(static_cast<int>(FittingStart(text, limit_)));
            excess.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            excess.removeSelectedText();
        });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && !(event->modifiers() & Qt::ControlModifier)) {
            event->ignore();
            return;
        }
        const QString typed = enter ? QStringLiteral("\n") : event->text();
        if ((enter || forms::TypesText(*event)) && room() < StoredMessageLength(typed)) {
            forms::Beep();
            return;
        }
        if (enter)
            insertPlainText(typed);
        else
            QPlainTextEdit::keyPressEvent(event);
    }
    void insertFromMimeData(const QMimeData* source) override {
        QString text = source->text();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        insertPlainText(text.left(FittingStart(text, std::max<qsizetype>(room(), 0))));
    }
    void focusInEvent(QFocusEvent* event) override {
        QPlainTextEdit::focusInEvent(event);
        selectAll();
    }

private:
    // The characters that may still be added; a selection counts as room, since typing replaces it.
    qsizetype room() const {
        return limit_ - StoredMessageLength(toPlainText()) +
               StoredMessageLength(textCursor().selection().toPlainText());
    }

    qsizetype limit_;
};

// The arrow keys of the fields with a spinner.
class ArrowKeys : public QObject {
public:
    ArrowKeys(QObject* parent, const AdvancedField& field) : QObject(parent), field_(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
        auto* box = static_cast<TextBox*>(watched);
        const Integer hi = static_cast<Integer>(FieldHigh(field_));
        const Integer value = ArrowStepValue(forms::ReadBoxNumber(*box), forms::SpinnerStep(hi),
                                             FieldLow(field_), FieldHigh(field_), key == Qt::Key_Up);
        box->setText(QString::number(value));
        return false;
    }

private:
    const AdvancedField& field_;
};

}  // namespace

void ShowAdvancedSettings(UiSession& session, PropertiesView& properties) {
    forms::QtMessageBoxHost messages(properties.Window());
    AdvancedSettingsDialog dialog(session, messages, properties.Window());
    dialog.exec();
}

AdvancedSettingsDialog::AdvancedSettingsDialog(UiSession& session, settings::MessageBoxHost& messages,
                                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      session_(session),
      messages_(messages),
      form_(std::make_unique<forms::Form>(*this)) {
    setObjectName("frmAdvanced");
    setWindowTitle("Advanced Settings");
    help::SetHelpContext(this, help::kAdvancedSettings);
    buildControls();

    // Opening: placement, the window's height from its frames, the spinners, the stored values.
    const forms::TwipsPerPixel twips = session_.shell.Twips();
    const ControlOutline& ops = OutlineOf("fraOpsProps", -1);
    const int extraTop = ops.rect.top + ops.rect.height + 2 * twips.y;
    const ControlOutline& extra = OutlineOf("fraExtraOrrivane", -1);
    fraExtra_->move(twips.pixelsX(extra.rect.left), twips.pixelsY(extraTop));
    chkRandom_->move(twips.pixelsX(OutlineOf("chkRandom", -1).rect.left), twips.pixelsY(extraTop));
    setFixedSize(twips.pixelsX(kClientWidth), twips.pixelsY(extraTop + extra.rect.height + 5 * twips.y));
    forms::RestoreWindowState(*this, kPlacementSection, session_.shell.ctx.Settings, twips);
    bindFields();
    loadAdvancedSettings();
}

AdvancedSettingsDialog::~AdvancedSettingsDialog() = default;

TextBox& AdvancedSettingsDialog::field(int index) const {
    return *form_->get<TextBox>("txtAdv", index);
}

void AdvancedSettingsDialog::buildControls() {
    forms::Form& f = *form_;
    const forms::TwipsPerPixel twips = session_.shell.Twips();
    const auto place = [&](QWidget* widget, std::string_view name, int index = -1) {
        forms::PlaceAtOutline(*widget, OutlineOf(name, index), twips);
    };
    const auto frame = [&](std::string_view name, const char* caption, help::HelpTopic topic) {
        QGroupBox* box = forms::MakeFrame(f, this, name, -1, caption);
        place(box, name);
        if (topic != help::kNoHelpTopic) help::SetHelpContext(box, topic);
        return box;
    };
    const auto label = [&](std::string_view name, int index, const QString& caption, QWidget* in) {
        QLabel* lbl = forms::MakeLabel(f, in, name, index, caption);
        place(lbl, name, index);
        return lbl;
    };
    // A field's caption is its label with the range of its value's row, unless `ranged` is false.
    const auto numeric = [&](int index, const char* text, QWidget* in, std::string_view labelName = "lblAdv",
                             bool ranged = true) {
        const AdvancedField& fieldRow = *AdvancedFieldAt(index);
        const QString caption = ranged ? QString::fromStdString(FieldCaption(text, fieldRow)) : QString(text);
        QLabel* lbl = label(labelName, labelName == "lblAdv" ? index : -1, caption, in);
        auto* box = f.create<TextBox>("txtAdv", index, in);
        box->setMaxLength(fieldRow.maxLength);
        box->setAccessibleName(caption);
        place(box, "txtAdv", index);
        lbl->setBuddy(box);
        help::SetHelpContext(box, fieldRow.helpContext);
        if (fieldRow.spinner) place(f.create<forms::Spinner>("spnAdv", index, in), "spnAdv", index);
        return box;
    };
    const auto check = [&](std::string_view name, const char* caption, QWidget* in, help::HelpTopic topic) {
        auto* box = f.create<QCheckBox>(name, -1, in);
        box->setText(caption);
        place(box, name);
        help::SetHelpContext(box, topic);
        return box;
    };

    QGroupBox* fraDelay = frame("fraDelay", "Display Enhancement", help::kAdvancedFrameDelay);
    numeric(0, "Frame delay in milliseconds", fraDelay);
    numeric(1, "Focal length distance", fraDelay);

    QGroupBox* fraMessage = frame("fraMessage", "On Screen Message", help::kAdvancedMessage);
    QLabel* lblFontName = label("lblFontName", -1, "Font:", fraMessage);
    cboFont_ = f.create<QComboBox>("cboFont", -1, fraMessage);
    cboFont_->setEditable(false);
    place(cboFont_, "cboFont");
    lblFontName->setBuddy(cboFont_);
    help::SetHelpContext(cboFont_, help::kAdvancedMessageFont);
    numeric(2, "Size:", fraMessage, "lblFontSize", false);
    numeric(3, "Text Hue", fraMessage, "lblFontHue");
    QLabel* lblMsgText = label("lblMsgText", -1, "Text:", fraMessage);
    // Says which installed face draws a chosen family that this system lacks.
    lblFontUsed_ = label("lblFontUsed", -1, "", fraMessage);
    lblFontUsed_->hide();
    txtMessage_ = new MessageTextBox(static_cast<qsizetype>(settings::kMaxLockMessageChars), fraMessage);
    f.add("txtMessage", -1, txtMessage_, forms::ControlKind::TextBox);
    place(txtMessage_, "txtMessage");
    txtMessage_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMessage_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtMessage_->setTabChangesFocus(true);
    lblMsgText->setBuddy(txtMessage_);
    help::SetHelpContext(txtMessage_, help::kAdvancedMessageText);

    QGroupBox* fraOps = frame("fraOpsProps", "Operation Properties", help::kNoHelpTopic);
    chkResize_ =
        check("chkResize", "Window can be resized (EXE version only)", fraOps, help::kAdvancedResizable);
    chkMouseM_ = check("chkMouseM", "Ignore mouse moves in screen saver mode", fraOps,
                       help::kAdvancedIgnoreMouseMoves);
    chkBackGr_ =
        check("chkBackGr", "Display in background (double-click to stop)", fraOps, help::kAdvancedBackground);

    // The randomization frame has no caption: its check box sits on the frame's top edge, outside
    // it, so that the box stays usable while the frame's contents are disabled.
    chkRandom_ = check("chkRandom", "Randomize Properties", nullptr, help::kAdvancedRandomize);
    chkRandom_->setAutoFillBackground(true);
    fraExtra_ = frame("fraExtraOrrivane", "", help::kAdvancedRandomize);
    fraExtra_->setAccessibleName("Randomize Properties");
    numeric(9, "Randomization Magnitude", fraExtra_);
    numeric(10, "Bias Exponent to Normal", fraExtra_);
    chkRandom_->raise();

    const auto button = [&](std::string_view name, const char* caption) {
        QPushButton* cmd = forms::MakeButton(f, this, name, -1, caption);
        place(cmd, name);
        return cmd;
    };
    cmdOK_ = button("cmdOK", "OK");
    QPushButton* cmdDefaults = button("cmdDefaults", "&Defaults");
    QPushButton* cmdDismiss = button("cmdDismiss", "Cancel");
    QPushButton* cmdHelp = button("cmdHelp", "&Help");
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &AdvancedSettingsDialog::cmdOK_Click);
    connect(cmdDefaults, &QPushButton::clicked, this, &AdvancedSettingsDialog::cmdDefaults_Click);
    connect(cmdDismiss, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { help::ShowTopic(this, help::kAdvancedSettings); });

    // The randomization controls start disabled.
    forms::SetContainerEnabled(f, *fraExtra_, false);
    namespace advanced = settings::advanced;
    switches_ = {{{&advanced::kRandomize, chkRandom_},
                  {&advanced::kWinResize, chkResize_},
                  {&advanced::kMouseMove, chkMouseM_},
                  {&advanced::kDispBackG, chkBackGr_}}};
}

void AdvancedSettingsDialog::bindFields() {
    forms::Form& f = *form_;
    for (const AdvancedField& row : kAdvancedFields) {
        TextBox& box = field(row.index);
        const int index = row.index;
        if (row.spinner) {
            auto* spinner = f.get<forms::Spinner>("spnAdv", index);
            forms::BindSpinner(box, *spinner, static_cast<Integer>(FieldLow(row)),
                               static_cast<Integer>(FieldHigh(row)), static_cast<Integer>(row.maxLength));
            forms::ConnectSpinner(box, *spinner);
            box.installEventFilter(new ArrowKeys(&box, row));
        }
        connect(&box, &TextBox::keyPress, this, [&box, index](std::int16_t& key) {
            if (index == 1)
                forms::FilterDecimalKey(box, key);
            else
                forms::FilterDigitKey(key);
        });
        connect(&box, &TextBox::lostFocus, this, [this, index] { clampField(index); });
        connect(&box, &TextBox::gotFocus, this, [] { forms::SelectAllOnFocus(); });
        if (index == 2 || index == 3)
            connect(&box, &TextBox::changed, this, &AdvancedSettingsDialog::updateMessagePreview);
    }
    forms::OnClick(*cboFont_, [this] { updateMessagePreview(); });
    // The note follows the entry shown, whoever changes it.
    connect(cboFont_, &QComboBox::currentIndexChanged, this, [this] { showFontUsed(); });
    forms::OnClick(*chkRandom_,
                   [this] { forms::SetContainerEnabled(*form_, *fraExtra_, chkRandom_->isChecked()); });
}

void AdvancedSettingsDialog::loadAdvancedSettings() {
    settings::Registry& registry = session_.shell.ctx.Settings;
    // A value held for the properties window's Accept (a factory reset's or an opened template's)
    // is the one that window would store: it is shown in place of the stored one.
    for (const settings::AdvancedValue& value : settings::kAdvancedValues) {
        const std::size_t row = AdvancedRow(value);
        const auto it = settings::FindHeld(session_.staged, settings::kAdvancedSection, value.name);
        held_[row] = it != session_.staged.end();
        loadedText_[row] = held_[row] ? it->second : settings::ReadAdvancedText(registry, value);
    }
    const auto shown = [&](const settings::AdvancedValue& value) {
        return QString::fromStdString(loaded(value));
    };
    forms::FillFontList(*cboFont_);
    cboFont_->model()->sort(0);
    selectFont(shown(settings::advanced::kFontName));
    txtMessage_->setPlainText(shown(settings::advanced::kLockMessage));
    shownMessage_ = txtMessage_->toPlainText();
    for (std::size_t i = 0; i < kAdvancedFields.size(); ++i) {
        const AdvancedField& row = kAdvancedFields[i];
        showStoredText(row, shown(*row.value));
        shownFields_[i] = field(row.index).text();
    }
    for (const SwitchBox& check : switches_) check.box->setChecked(shownOn(*check.value));
    updateMessagePreview();
    untouched_ = currentTexts();
}

const std::string& AdvancedSettingsDialog::loaded(const settings::AdvancedValue& value) const {
    return loadedText_[AdvancedRow(value)];
}

bool AdvancedSettingsDialog::shownOn(const settings::AdvancedValue& value) const {
    return settings::SwitchIsOn(loaded(value), value.def == "1");
}

AdvancedTexts AdvancedSettingsDialog::currentTexts() const {
    AdvancedTexts texts;
    const auto put = [&](const settings::AdvancedValue& value, std::string text) {
        texts[AdvancedRow(value)] = std::move(text);
    };
    const settings::AdvancedValue& message = settings::advanced::kLockMessage;
    put(settings::advanced::kFontName, cboFont_->currentText().toStdString());
    const QString messageText = txtMessage_->toPlainText();
    put(message, messageText == shownMessage_ ? loaded(message) : StoredMessage(messageText));
    for (std::size_t i = 0; i < kAdvancedFields.size(); ++i) {
        const AdvancedField& row = kAdvancedFields[i];
        const QString text = field(row.index).text();
        if (row.clampedOnOk)
            put(*row.value,
                forms::ClampedBoxText(text, row.kind, static_cast<settings::Single>(FieldLow(row)),
                                      static_cast<settings::Single>(FieldHigh(row)))
                    .toStdString());
        else
            put(*row.value, text == shownFields_[i] ? loaded(*row.value) : text.toStdString());
    }
    for (const SwitchBox& check : switches_) {
        const bool on = check.box->isChecked();
        put(*check.value, on == shownOn(*check.value) ? loaded(*check.value) : (on ? "1" : "0"));
    }
    return texts;
}

void AdvancedSettingsDialog::showStoredText(const AdvancedField& row, const QString& text) {
    forms::ShowStoredNumber(field(row.index), text, row.kind, static_cast<settings::Single>(FieldLow(row)),
                            static_cast<settings::Single>(FieldHigh(row)));
}

void AdvancedSettingsDialog::clampField(int index) {
    const AdvancedField* row = AdvancedFieldAt(index);
    if (!row) return;
    forms::ClampTextBox(field(index), row->kind, static_cast<settings::Single>(FieldLow(*row)),
                        static_cast<settings::Single>(FieldHigh(*row)));
}

void AdvancedSettingsDialog::selectFont(const QString& family) {
    if (!family.isEmpty() && forms::FindListEntry(*cboFont_, family) == std::nullopt) {
        // A family this system lacks stays the choice, listed among the others, so that OK keeps
        // it; the message draws with the closest installed face, which the note names.
        cboFont_->addItem(family);
        cboFont_->model()->sort(0);
    }
    cboFont_->setCurrentIndex(forms::FindListIndex(*cboFont_, family));
    showFontUsed();
}

void AdvancedSettingsDialog::showFontUsed() {
    const QString family = cboFont_->currentText();
    const bool installed = family.isEmpty() || QFontDatabase::families().contains(family);
    if (!installed)
        lblFontUsed_->setText(
            QStringLiteral("Not installed: shown in %1").arg(QFontInfo(QFont(family)).family()));
    lblFontUsed_->setVisible(!installed);
}

void AdvancedSettingsDialog::updateMessagePreview() {
    QFont font(cboFont_->currentText());
    const QString sizeText = field(2).text();
    const int size = static_cast<int>(std::nearbyint(forms::ReadBoxNumber(field(2))));
    font.setPointSize(sizeText.isEmpty() || size <= 0 ? txtMessage_->font().pointSize() : size);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    txtMessage_->setFont(font);

    const double hue = std::nearbyint(forms::ReadBoxNumber(field(3)));
    const settings::Long colour =
        settings::HueToRgb(static_cast<Integer>(std::min(hue, 32767.0)), 55, 100, 100, 100);
    QPalette palette = txtMessage_->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, forms::ToQColor(colour));
    txtMessage_->setPalette(palette);
}

void AdvancedSettingsDialog::cmdOK_Click() {
    // The field that had the focus clamps itself as it loses it.
    cmdOK_->setFocus();
    if (saveAdvancedSettings()) accept();
}

bool AdvancedSettingsDialog::saveAdvancedSettings() {
    // The fields OK clamps are clamped as their leaving would; the randomization's two only ever
    // as they lose the focus (the run keeps them in range as it reads them).
    for (const AdvancedField& row : kAdvancedFields)
        if (row.clampedOnOk) clampField(row.index);
    // A held value the user left as shown stays held: the properties window's Accept stores it and
    // its Cancel drops it, as it would without this dialog. What the user changed is stored now.
    AdvancedTexts texts = currentTexts();
    for (std::size_t row = 0; row < texts.size(); ++row)
        if (held_[row] && texts[row] == untouched_[row]) texts[row].reset();
    if (SaveAdvancedValues(session_.shell.ctx.Settings, texts)) {
        // The user's choice is stored now: the values held for Accept must not replace it then.
        for (const settings::AdvancedValue& value : settings::kAdvancedValues)
            if (const auto it = settings::FindHeld(session_.staged, settings::kAdvancedSection, value.name);
                texts[AdvancedRow(value)] && it != session_.staged.end())
                session_.staged.erase(it);
        return true;
    }
    // Nothing was saved: say why and keep the dialog open with the user's values.
    messages_.Show(session_.shell.ctx.Settings.WriteRefusedMessage(), "Orrivane",
                   settings::MessageIcon::Exclamation, settings::MessageButtons::Ok);
    return false;
}

void AdvancedSettingsDialog::cmdDefaults_Click() {
    selectFont(QStringLiteral("Arial"));
    txtMessage_->clear();
    for (const AdvancedField& row : kAdvancedFields)
        field(row.index).setText(
            QString::fromUtf8(row.value->def.data(), static_cast<qsizetype>(row.value->def.size())));
    for (const SwitchBox& check : switches_) check.box->setChecked(false);
}

void AdvancedSettingsDialog::done(int result) {
    forms::SaveWindowState(*this, kPlacementSection, session_.shell.ctx.Settings, session_.shell.Twips());
    QDialog::done(result);
}

}  // namespace orv::ui::dialogs
