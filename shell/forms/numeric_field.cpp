#include "shell/forms/numeric_field.h"

#include <QApplication>
#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "settings/number_reader.h"
#include "settings/number_text.h"
#include "settings/numeric.h"
#include "settings/value_helpers.h"
#include "shell/forms/field_controls.h"

namespace orv::shell::forms {
namespace {

using settings::Nearest16;
using settings::Nearest32;

// QLineEdit's own "no limit".
constexpr int kUnlimitedLength = 32767;
// Long enough for any 16-bit number BindSpinner writes before it sets the caller's length.
constexpr int kBindingLength = 12;

std::function<void()>& beepHandler() {
    static std::function<void()> handler;
    return handler;
}

bool isDigitKey(Integer key) {
    return key >= '0' && key <= '9';
}

bool passesBothFilters(Integer key) {
    return isDigitKey(key) || key == kKeyBackspace ||
           std::ranges::find(kEditingKeys, key) != std::end(kEditingKeys);
}

// A double beyond the float range would make the conversion undefined; it saturates instead.
Single toSingle(double value) {
    constexpr double kMax = std::numeric_limits<Single>::max();
    if (value > kMax) return std::numeric_limits<Single>::infinity();
    if (value < -kMax) return -std::numeric_limits<Single>::infinity();
    return static_cast<Single>(value);
}

// Setting a text clears the box's undo history, so the text it holds already is not set again.
void setBoxText(QLineEdit& box, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (box.text() != shown) box.setText(shown);
}

// A key reaches a number filter: a paste being typed is one into a number box.
void markNumberPaste() {
    if (TypedPaste* paste = CurrentTypedPaste()) paste->numberBox = true;
}

}  // namespace

double ReadBoxNumber(const QLineEdit& box) {
    return settings::ReadFieldNumber(box.text().toStdString());
}

std::string IntegerText(Long value) {
    return std::to_string(value);
}

std::string SingleText(Single value) {
    if (value == 0) value = 0;  // no "-0"
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                         std::chars_format::general, 7);
    if (ec != std::errc()) return "0";
    const std::string text(buffer, end);
    // Never in exponent form, which a box would cut at its length and read back as another number:
    // the seven digits in plain decimals.
    if (text.find('e') == std::string::npos) return text;
    return settings::FormatDouble(settings::ParseSettingNumber(text).value_or(0));
}

namespace {

// The text of a number clamped as a kind, or nothing for ClampKind::None.
std::optional<std::string> clampedText(double number, ClampKind kind, Single lo, Single hi) {
    switch (kind) {
        case ClampKind::Integer:
            return IntegerText(settings::ClampInt(Nearest16(number), Nearest16(lo), Nearest16(hi)));
        case ClampKind::Single:
            return SingleText(settings::ClampSingle(toSingle(number), lo, hi));
        case ClampKind::Long:
            return IntegerText(settings::ClampLong(Nearest32(number), Nearest32(lo), Nearest32(hi)));
        case ClampKind::None:
            break;
    }
    return std::nullopt;
}

}  // namespace

void ClampTextBox(QLineEdit& box, ClampKind kind, Single lo, Single hi) {
    if (const auto text = clampedText(ReadBoxNumber(box), kind, lo, hi)) setBoxText(box, *text);
}

QString ClampedBoxText(const QString& text, ClampKind kind, Single lo, Single hi) {
    const auto clamped = clampedText(settings::ReadFieldNumber(text.toStdString()), kind, lo, hi);
    return clamped ? QString::fromStdString(*clamped) : text;
}

void ShowStoredNumber(TextBox& box, const QString& text, ClampKind kind, Single lo, Single hi) {
    if (text.size() <= box.maxLength()) {  // a number's text: one unit a character
        box.setText(text);
        return;
    }
    box.setText(ClampedBoxText(text, kind, lo, hi));
}

Integer SpinnerStep(Integer hi) {
    if (hi <= 100) return 1;
    if (hi <= 998) return 5;
    if (hi <= 29999) return 10;
    return 50;
}

void BindSpinner(TextBox& box, Spinner& spinner, Integer lo, Integer hi, Integer maxLength) {
    // Read before the length changes: QLineEdit cuts its text to a new maximum length at once.
    const Integer number = settings::ClampInt(Nearest16(ReadBoxNumber(box)), lo, hi);
    box.setMaxLength(kBindingLength);
    setBoxText(box, IntegerText(number));
    box.setMaxLength(maxLength > 0 ? maxLength : kUnlimitedLength);
    spinner.setMax(hi);
    spinner.setMin(lo);
    spinner.setSmallChange(SpinnerStep(hi));
    spinner.setValue(number);
    spinner.setBox(&box);
}

void ConnectSpinner(TextBox& box, Spinner& spinner) {
    spinner.setBox(&box);
    // A box whose number already rounds to the spinner's value keeps its text: the spinner answers
    // every change of the box, and rewriting what the user typed would lose the box's undo.
    QObject::connect(&spinner, &Spinner::changed, &box, [&box, &spinner] {
        if (settings::TryNearest<Integer>(ReadBoxNumber(box)) != spinner.value())
            setBoxText(box, IntegerText(spinner.value()));
    });
    QObject::connect(&box, &TextBox::changed, &spinner, [&box, &spinner] {
        // A number that does not fit 16 bits cannot be a spinner value; the spinner keeps its own.
        if (const auto number = settings::TryNearest<Integer>(ReadBoxNumber(box))) spinner.setValue(*number);
    });
}

void SelectAllOnFocus() {
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!box || box->isReadOnly()) return;
    box->setSelection(0, static_cast<int>(box->text().size()));
}

void FilterDigitKey(Integer& keyAscii) {
    markNumberPaste();
    if (passesBothFilters(keyAscii)) return;
    keyAscii = 0;
    Beep();
}

void FilterDecimalKey(const QLineEdit& box, Integer& keyAscii) {
    markNumberPaste();
    if (passesBothFilters(keyAscii)) return;
    if (keyAscii == kKeyPoint) {
        // The typed point replaces the selection, so a point inside the selection does not count.
        const bool selectionHoldsPoint = box.selectedText().contains(u'.');
        if (selectionHoldsPoint || !box.text().contains(u'.')) return;
    }
    keyAscii = 0;
    Beep();
}

void Beep() {
    if (TypedPaste* paste = CurrentTypedPaste()) {
        paste->beepHeld = true;
        return;
    }
    if (const auto& handler = beepHandler()) {
        handler();
        return;
    }
    QApplication::beep();
}

void SetBeepHandler(std::function<void()> handler) {
    beepHandler() = std::move(handler);
}

}  // namespace orv::shell::forms
