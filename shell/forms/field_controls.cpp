#include "shell/forms/field_controls.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "settings/text.h"
#include "shell/forms/numeric_field.h"
#include "shell/forms/window_access.h"

namespace orv::shell::forms {
namespace {

TypedPaste* currentPaste = nullptr;

class WheelGuard : public QObject {
public:
    WheelGuard(QWidget& control, std::function<bool()> focused)
        : QObject(&control), focused_(std::move(focused)) {
        if (control.focusPolicy() == Qt::WheelFocus) control.setFocusPolicy(Qt::StrongFocus);
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel && !focused_()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> focused_;
};

// Makes a paste the current one while it is typed, and puts back the one before (a handler that
// pastes into another box while a paste is typed has its own).
class PasteScope {
public:
    explicit PasteScope(TypedPaste& paste) : previous_(std::exchange(currentPaste, &paste)) {}
    ~PasteScope() { currentPaste = previous_; }
    PasteScope(const PasteScope&) = delete;
    PasteScope& operator=(const PasteScope&) = delete;

private:
    TypedPaste* previous_;
};

// The first `count` characters of a text, the store's cut applied to the box's text.
QString firstCharacters(const QString& text, int count) {
    const QByteArray utf8 = text.toUtf8();
    const std::string_view cut =
        settings::FirstCharacters(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                                  static_cast<std::size_t>(std::max(count, 0)));
    return QString::fromUtf8(cut.data(), static_cast<qsizetype>(cut.size()));
}

bool onlyBlanksFrom(const QString& text, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i)
        if (text.at(i) != u' ') return false;
    return true;
}

}  // namespace

qsizetype CharacterCount(QStringView text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())) ++count;
    return count;
}

bool TypesText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return false;
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier)) return false;
    const char32_t first = text.toUcs4().value(0);
    return QChar::isPrint(first) || QChar::category(first) == QChar::Other_PrivateUse ||
           QChar::category(first) == QChar::Other_Format;
}

TypedPaste* CurrentTypedPaste() {
    return currentPaste;
}

QAction* StandardMenuAction(const QMenu& menu, const char* name, const char* caption) {
    const QString translated = QCoreApplication::translate("QLineEdit", caption);
    for (QAction* action : menu.actions())
        if (action->objectName() == QLatin1String(name) || action->text().section(u'\t', 0, 0) == translated)
            return action;
    return nullptr;
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    // QLineEdit cuts at its limit in UTF-16 units, which may split a character: the box keeps its
    // own limit in characters instead.
    QLineEdit::setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, &TextBox::reportChange);
}

void TextBox::setMaxLength(int characters) {
    maxCharacters_ = std::max(characters, 0);
    if (CharacterCount(text()) > maxCharacters_) setText(firstCharacters(text(), maxCharacters_));
}

std::int16_t TextBox::KeyAscii(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & Qt::ControlModifier) {
        if (mods & Qt::AltModifier) return 0;
        const int key = event.key();
        return key >= Qt::Key_A && key <= Qt::Key_Z ? static_cast<std::int16_t>(key - Qt::Key_A + 1) : 0;
    }
    if (mods & Qt::AltModifier) return 0;
    const QString text = event.text();
    if (text.isEmpty()) return 0;
    const char32_t code = text.at(0).unicode();
    if (code < 32 || code == 127) return 0;
    return static_cast<std::int16_t>(code > std::numeric_limits<std::int16_t>::max() ? 0x7fff : code);
}

void TextBox::reportChange(const QString& text) {
    // Text that came in past the limit some other way (code, an input method) is cut to it.
    if (CharacterCount(text) > maxCharacters_) {
        setText(firstCharacters(text, maxCharacters_));
        return;
    }
    if (text == reported_) return;
    reported_ = text;
    emit changed();
}

void TextBox::focusInEvent(QFocusEvent* event) {
    // Back from the box's own context menu: the box was never left, and its selection is what the
    // menu's Cut and Copy act on.
    if (std::exchange(focusInMenu_, false)) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // QLineEdit selects its whole text by itself when reached with Tab or a shortcut. Here the
    // selection on entry is the window's decision (its got-focus handler), so the base class is
    // given a reason that leaves the selection alone.
    const Qt::FocusReason reason = event->reason();
    const bool selectsByItself =
        reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    QFocusEvent neutral(event->type(), selectsByItself ? Qt::OtherFocusReason : reason);
    QLineEdit::focusInEvent(&neutral);

    if (reason == Qt::MouseFocusReason) {
        // The press that gave the focus has not reached the box yet; it would put the caret where
        // the user clicked and undo a selection made now. Raise the event once it has.
        gotFocusPending_ = true;
        QTimer::singleShot(0, this, &TextBox::raisePendingGotFocus);
        return;
    }
    emit gotFocus();
}

void TextBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    raisePendingGotFocus();
}

void TextBox::raisePendingGotFocus() {
    if (!gotFocusPending_) return;
    gotFocusPending_ = false;
    if (hasFocus()) emit gotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    gotFocusPending_ = false;
    QLineEdit::focusOutEvent(event);
    // Opening the box's context menu is not leaving the box: no clamp, no other reaction, however
    // the focus went to the menu (a popup, or a window the desktop made active).
    focusInMenu_ = !contextMenu_.isNull();
    if (!focusInMenu_) emit lostFocus();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    std::int16_t keyAscii = KeyAscii(*event);
    if (keyAscii != 0) {
        emit keyPress(keyAscii);
        if (keyAscii == 0) {
            // Dropped: the box does not see the key. The event stays unhandled, so the window
            // still gets Enter and Esc for its default and cancel buttons.
            event->ignore();
            return;
        }
    }
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly()) pasteTyped(QClipboard::Clipboard);
        event->accept();
        return;
    }
    // Alt with a character is an access key, never text: when no control of the window takes it
    // (the window not yet active again after a dialog closed) it is left to the window, not typed.
    if ((event->modifiers() & Qt::AltModifier) && !(event->modifiers() & Qt::ControlModifier) &&
        TypesText(*event)) {
        event->ignore();
        return;
    }
    // A typed character that does not fit whole is not typed, as at QLineEdit's own limit.
    if (!isReadOnly() && TypesText(*event) && CharacterCount(event->text()) > room()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        pasteTyped(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    contextMenu_ = menu;
    connect(menu, &QMenu::aboutToHide, this, [this] { contextMenu_ = nullptr; });
    if (QAction* paste = StandardMenuAction(*menu, "edit-paste", "&Paste")) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { pasteTyped(QClipboard::Clipboard); });
    }
    menu->popup(event->globalPos());
}

void TextBox::dropEvent(QDropEvent* event) {
    // Text moved within the box was typed into it already; any other drop is typed in where it
    // falls, as a paste is.
    if (isReadOnly() || event->source() == this || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    event->acceptProposedAction();
    typeText(event->mimeData()->text());
}

void TextBox::pasteTyped(QClipboard::Mode mode) {
    typeText(QGuiApplication::clipboard()->text(mode));
}

qsizetype TextBox::room() const {
    return maxCharacters_ - (CharacterCount(text()) - CharacterCount(selectedText()));
}

void TextBox::typeText(const QString& pasted) {
    QString text = pasted;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));  // one line break, one blank
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = u' ';
    TypedPaste paste;
    {
        const PasteScope scope(paste);
        // A number box takes each character as it is typed, its filters looking at the text so
        // far; any other box takes what its handlers let through in one go, however long.
        // Character by character: one beyond the 16-bit range is two UTF-16 units, typed whole.
        QString kept;
        qsizetype keptCount = 0;
        bool typed = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (room() - keptCount <= 0) break;
            const QChar c = text.at(i);
            const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
            if (c.isSurrogate() && !pair) continue;  // half of a character: nothing to type
            const QString character = text.mid(i, pair ? 2 : 1);
            if (pair) ++i;
            std::int16_t keyAscii =
                static_cast<std::int16_t>(std::min<char32_t>(character.toUcs4().value(0), 0x7fff));
            const bool beepBefore = paste.beepHeld;
            emit keyPress(keyAscii);
            if (keyAscii != 0) {
                kept += character;
                ++keptCount;
                if (paste.numberBox) {
                    insert(std::exchange(kept, QString()));
                    keptCount = 0;
                }
                typed = true;
                continue;
            }
            if (!paste.numberBox) continue;
            if (c == u' ' && !typed) {  // a blank before the number
                paste.beepHeld = beepBefore;
                continue;
            }
            if (onlyBlanksFrom(text, i)) paste.beepHeld = beepBefore;  // blanks after it
            break;
        }
        if (!kept.isEmpty()) insert(kept);
    }
    if (paste.beepHeld) Beep();
}

Spinner::Spinner(QWidget* parent) : QWidget(parent), bar_(new QScrollBar(Qt::Vertical, this)) {
    InstallAccessibleControls();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_);
    // A spinner takes the focus when clicked, so that the box it steps loses the focus (and clamps
    // its number) first. It is no tab stop of its own: Tab reaches its box, whose arrow keys step.
    bar_->setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(bar_);
    setFocusPolicy(bar_->focusPolicy());
    setSizePolicy(bar_->sizePolicy());
    connect(bar_, &QScrollBar::valueChanged, this, &Spinner::barMoved);
    // The wheel steps it while the user works in the box it steps, or in the spinner itself.
    TakeWheelOnlyWhenFocused(*bar_, [this] { return bar_->hasFocus() || (box_ && box_->hasFocus()); });
    syncBar();
}

void TakeWheelOnlyWhenFocused(QWidget& control, std::function<bool()> focused) {
    new WheelGuard(control, std::move(focused));
}

void Spinner::setName(const QString& name) {
    setAccessibleName(name);
    bar_->setAccessibleName(name);
}

bool Spinner::setValue(int value) {
    if (value < lower() || value > upper()) return false;
    if (value == value_) return true;
    value_ = value;
    syncBar();
    reportValue();
    emit changed();
    return true;
}

void Spinner::setMin(std::int16_t min) {
    min_ = min;
    rangeChanged();
}

void Spinner::setMax(std::int16_t max) {
    max_ = max;
    rangeChanged();
}

void Spinner::rangeChanged() {
    value_ = std::clamp(value_, lower(), upper());
    syncBar();
}

void Spinner::setSmallChange(int step) {
    smallChange_ = step;
    syncBar();
}

void Spinner::setLargeChange(int step) {
    largeChange_ = step;
    syncBar();
}

// The bar's position p stands for the value lower + upper - p: its top (p = lower) is the
// largest value, and the arrow that lowers p raises the value.
void Spinner::syncBar() {
    const QSignalBlocker block(bar_);
    bar_->setRange(lower(), upper());
    bar_->setSingleStep(smallChange_);
    bar_->setPageStep(largeChange_);
    bar_->setValue(lower() + upper() - value_);
}

void Spinner::barMoved(int position) {
    const int value = lower() + upper() - position;
    if (value == value_) return;
    value_ = value;
    reportValue();
    emit changed();
}

void Spinner::reportValue() {
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(this, value_);
    QAccessible::updateAccessibility(&event);
}

}  // namespace orv::shell::forms
