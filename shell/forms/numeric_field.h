// The protocol every numeric text box of the configuration windows follows: select the whole text
// on getting the focus, let only digits (and one decimal point) be typed, pair the box with a
// spinner whose range and step follow the box's bounds, and clamp the number on losing the focus.
//
// Numbers are shown and read with "." as the decimal point in every locale: the boxes' texts are
// also what templates and the settings store carry.
#pragma once

#include <QLineEdit>
#include <functional>
#include <string>

#include "settings/galaxy_type.h"

namespace orv::shell::forms {

using settings::ClampKind;
using settings::Integer;
using settings::Long;
using settings::Single;

class Spinner;
class TextBox;

// Key codes the filters know.
inline constexpr Integer kKeyBackspace = 8;
inline constexpr Integer kKeyPoint = 46;
// The editing shortcuts Ctrl+A (select all), Ctrl+C, Ctrl+V, Ctrl+X (clipboard) and Ctrl+Z (undo).
inline constexpr Integer kEditingKeys[] = {1, 3, 22, 24, 26};

// A box's number: its text read with "0" in front (empty reads 0, "-5" reads 0, "12ab" reads 12).
double ReadBoxNumber(const QLineEdit& box);

// Texts written into boxes: plain decimal digits with a leading "-" for negatives, and singles
// with at most seven significant digits and "." as the decimal point (0.9975 stays 0.9975), never
// in exponent form (0.000012345, not 1.2345e-05).
std::string IntegerText(Long value);
std::string SingleText(Single value);

// Reads the box's number, converts it and the bounds to the kind, and writes the clamped value
// back (the lower bound wins when the bounds cross). A number too large for the kind is clamped
// like any other. Called from a box's lost-focus handler.
void ClampTextBox(QLineEdit& box, ClampKind kind, Single lo, Single hi);
// The text ClampTextBox leaves in a box that holds `text` (the text itself for ClampKind::None).
QString ClampedBoxText(const QString& text, ClampKind kind, Single lo, Single hi);

// Puts a stored or template number's text into a box. A text within the box's maximum length is
// shown as it stands (the box clamps it when left); a longer one, which the box would cut (1500
// in a box of three digits would read 150), is clamped to lo..hi as `kind` instead.
void ShowStoredNumber(TextBox& box, const QString& text, ClampKind kind, Single lo, Single hi);

// Lays out a box and its spinner for the bounds lo..hi: the box's number is clamped to the bounds
// (as 16-bit), the box's maximum length becomes maxLength (0: unlimited), the spinner's range
// becomes lo..hi with the step SpinnerStep(hi), and the spinner is set to the box's number so that
// the pair starts in step.
void BindSpinner(TextBox& box, Spinner& spinner, Integer lo, Integer hi, Integer maxLength);

// One arrow click of a spinner whose upper bound is hi: 1 up to 100, 5 up to 998, 10 up to 29999,
// 50 from 30000.
Integer SpinnerStep(Integer hi);

// Keeps a box and its spinner showing the same number: the spinner's changes write its value into
// the box as decimal text (unless the box's number already rounds to it, so that what the user
// typed and its undo stay), and the box's changes put the box's number (rounded to 16 bits) into
// the spinner, which ignores numbers outside its range. The windows add their own reactions to the same
// events beside these.
void ConnectSpinner(TextBox& box, Spinner& spinner);

// Selects the whole text of the focused control when it is an editable text box; a locked box and
// any other control are left alone. Called from a box's got-focus handler.
void SelectAllOnFocus();

// Key-press filters: a dropped key has its code set to 0 and sounds the beep. Digits, Backspace and
// the editing shortcuts pass both; the decimal filter also passes one "." per box (a "." that
// replaces a selection holding the box's point passes too). A paste reaches the box as typed
// characters (see TextBox); the filters mark it as a paste into a number box, which keeps the
// leading number of the pasted text (see TypedPaste).
void FilterDigitKey(Integer& keyAscii);
void FilterDecimalKey(const QLineEdit& box, Integer& keyAscii);

// The system beep, held while a box types a paste (see TypedPaste). Tests replace it to count
// beeps; an empty function restores the default.
void Beep();
void SetBeepHandler(std::function<void()> handler);

}  // namespace orv::shell::forms
