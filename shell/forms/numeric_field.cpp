#include "shell/forms/numeric_field.h"

#include <QApplication>
#include <algorithm>
#include <charconv>
#include <limits>

#include "settings/number_reader.h"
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

void setBoxText(QLineEdit& box, const std::string& text) {
    box.setText(QString::fromStdString(text));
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
    return std::string(buffer, end);
}

void ClampTextBox(QLineEdit& box, ClampKind kind, Single lo, Single hi) {
    const double number = ReadBoxNumber(box);
    switch (kind) {
        case ClampKind::Integer:
            setBoxText(box, IntegerText(settings::ClampInt(Nearest16(number), Nearest16(lo), Nearest16(hi))));
            break;
        case ClampKind::Single:
            setBoxText(box, SingleText(settings::ClampSingle(toSingle(number), lo, hi)));
            break;
        case ClampKind::Long:
            setBoxText(box,
                       IntegerText(settings::ClampLong(Nearest32(number), Nearest32(lo), Nearest32(hi))));
            break;
        case ClampKind::None:
            break;
    }
}

Integer SpinnerStep(Integer hi) {
    if (hi <= 100) return 1;
    if (hi <= 998) return 5;
    if (hi <= 29999) return 10;
    return 50;
}

void BindSpinner(QLineEdit& box, Spinner& spinner, Integer lo, Integer hi, Integer maxLength) {
    // Read before the length changes: QLineEdit cuts its text to a new maximum length at once.
    const Integer number = settings::ClampInt(Nearest16(ReadBoxNumber(box)), lo, hi);
    box.setMaxLength(kBindingLength);
    setBoxText(box, IntegerText(number));
    box.setMaxLength(maxLength > 0 ? maxLength : kUnlimitedLength);
    spinner.setMax(hi);
    spinner.setMin(lo);
    spinner.setSmallChange(SpinnerStep(hi));
    spinner.setValue(number);
}

void ConnectSpinner(TextBox& box, Spinner& spinner) {
    QObject::connect(&spinner, &Spinner::changed, &box,
                     [&box, &spinner] { setBoxText(box, IntegerText(spinner.value())); });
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
    if (passesBothFilters(keyAscii)) return;
    keyAscii = 0;
    Beep();
}

void FilterDecimalKey(const QLineEdit& box, Integer& keyAscii) {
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
