// The page's field handling: key filters and typed lengths, arrow steps, spinner pairing, the
// clamps on losing the focus, the colour swatches, hue bar and profile curve, and the extras frames.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "settings/number_reader.h"
#include "settings/numeric.h"
#include "shell/forms/field_controls.h"
#include "shell/forms/form_helpers.h"
#include "shell/forms/numeric_field.h"
#include "ui/properties/galaxy_binding.h"
#include "ui/properties/galaxy_page.h"
#include "ui/properties/hue_bars.h"
#include "ui/properties/profile_curve.h"
#include "ui/properties/property_copy.h"

namespace orv::ui::properties {

namespace {

using shell::forms::Spinner;
using shell::forms::TextBox;

// Reads a box's text as std::string for the settings readers.
std::string Text(const QLineEdit& box) {
    return box.text().toStdString();
}

}  // namespace

// These four look up controls of the form's named arrays by index, and their callers expect the
// control to exist.
TextBox* GalaxyPage::box(int index) const {
    return form_.get<TextBox>("txtGalaxy", index);
}
Spinner* GalaxyPage::spinner(int index) const {
    return form_.get<Spinner>("spnGalaxy", index);
}
TextBox* GalaxyPage::pixBox(int index) const {
    return form_.get<TextBox>("txtPixHue", index);
}
Spinner* GalaxyPage::pixSpinner(int index) const {
    return form_.get<Spinner>("spnPixHue", index);
}

void GalaxyPage::setBoxText(TextBox& target, const std::string& text) {
    target.setText(QString::fromStdString(text));
}

// Blocks a printable key once the box holds `length` characters outside its selection. For
// example, with length 3 and "123" holding a selected "2", 3 - 1 = 2 < 3, so the key passes. With
// nothing selected the key is set to 0 and the form beeps. Control keys, backspace and an already
// cancelled key pass untouched.
void GalaxyPage::limitTyping(TextBox& target, int length, std::int16_t& key) {
    if (key == 0 || key == shell::forms::kKeyBackspace || key < 32) return;
    if (target.text().size() - target.selectedText().size() < length) return;
    key = 0;
    shell::forms::Beep();
}

// Wires every galaxy box and the five pix-hue boxes, binds the spinner ranges, and connects the
// lists, buttons and copy box. It dereferences the controls the build made, so it must run after
// them.
void GalaxyPage::connectFields() {
    for (const GalaxyBox& entry : kGalaxyBoxes) connectGalaxyBox(entry.index);
    for (int i = 0; i < 5; ++i) connectPixHueBox(i);

    // The spinners bound when the window loads; the style-bound boxes 3 to 6 are bound by the
    // style layout.
    for (int index : {0, 1, 2, 7, 47, 48, 95}) {
        // The ranges use style 0's bounds, rounded with Nearest16.
        const auto bounds = BoxBounds(*FindGalaxyBox(index), 0);
        shell::forms::BindSpinner(*box(index), *spinner(index), settings::Nearest16(bounds.lo),
                                  settings::Nearest16(bounds.hi), 0);
    }
    for (int i = 0; i < 5; ++i) {
        const auto bounds = PixHueBounds(i);
        shell::forms::BindSpinner(*pixBox(i), *pixSpinner(i), settings::Nearest16(bounds.lo),
                                  settings::Nearest16(bounds.hi), 0);
    }

    shell::forms::OnClick(*style_, [this] { styleChosen(); });
    shell::forms::OnClick(*profile_, [this] { drawProfile(); });
    shell::forms::OnClick(*theme_, [this] { themeChosen(); });
    shell::forms::OnClick(*extras_, [this] { chooseExtras(extras_->currentIndex()); });
    shell::forms::OnClick(*copyList_, [this] { propertyChosen(); });
    QObject::connect(levels_, &QPushButton::clicked, this, [this] { openLevels(); });
    QObject::connect(structure_, &QPushButton::clicked, this, [this] { openStructureEditor(); });

    // The copy box filters keys by the chosen row's decimalKeys flag, and with no row chosen keys
    // pass unfiltered. On losing the focus its text is clamped to the row's range, the same clamp
    // copyProperty repeats.
    QObject::connect(copyBox_, &TextBox::gotFocus, this, [] { shell::forms::SelectAllOnFocus(); });
    QObject::connect(copyBox_, &TextBox::keyPress, this, [this](std::int16_t& key) {
        const int row = copyList_->currentIndex();
        if (row < 0) return;
        if (kPropertyCopyTable[static_cast<std::size_t>(row)].decimalKeys)
            shell::forms::FilterDecimalKey(*copyBox_, key);
        else
            shell::forms::FilterDigitKey(key);
    });
    QObject::connect(copyBox_, &TextBox::lostFocus, this, [this] {
        const int row = copyList_->currentIndex();
        if (row >= 0) setBoxText(*copyBox_, ClampCopyText(row, Text(*copyBox_)));
    });
}

// Each galaxy box selects all on focus, filters keys by its row and caps typing at its row's
// length. On change it drives its spinner and pictures, and it clamps on losing the focus. Only a
// row with a spinner is paired with one.
void GalaxyPage::connectGalaxyBox(int index) {
    const GalaxyBox& entry = *FindGalaxyBox(index);
    TextBox& target = *box(index);
    typedLength_[index] = entry.length;
    QObject::connect(&target, &TextBox::gotFocus, this, [] { shell::forms::SelectAllOnFocus(); });
    // The box and the row that FindGalaxyBox returned are captured by reference, so both must
    // outlive the connection. typedLength_ is read on every key, so a later change to it takes
    // effect on the next key.
    QObject::connect(&target, &TextBox::keyPress, this, [this, &target, &entry](std::int16_t& key) {
        if (entry.decimalKeys)
            shell::forms::FilterDecimalKey(target, key);
        else
            shell::forms::FilterDigitKey(key);
        limitTyping(target, typedLength_[entry.index], key);
    });
    QObject::connect(&target, &TextBox::changed, this, [this, index] { galaxyBoxChanged(index); });
    QObject::connect(&target, &TextBox::lostFocus, this, [this, index] { galaxyBoxLostFocus(index); });
    if (!entry.spinner) return;
    pairWithSpinner(target, *spinner(index), entry.arrowStep);
}

// The pairing works both ways. A spinner change writes its value into the box, and the box is
// registered in arrowBoxes_ with this page as its event filter, so Up and Down reach arrowStep.
void GalaxyPage::pairWithSpinner(TextBox& target, Spinner& spin, int arrowStep) {
    QObject::connect(&spin, &Spinner::changed, this, [this, &target, &spin] {
        // A box whose number already rounds to the spinner's value keeps its text, so that a value
        // with decimals shown from a record is not rewritten by the spinner's answer.
        if (settings::TryNearest<Integer>(settings::ReadFieldNumber(Text(target))) != spin.value())
            setBoxText(target, std::to_string(spin.value()));
    });
    arrowBoxes_[&target] = {&target, &spin, arrowStep};
    target.installEventFilter(this);
}

// Pix-hue boxes take digits only and step by 1. Each change recolours the box's swatch, which only
// boxes 0 to 3 have. It also moves the spinner when the text gives an Integer. On losing the focus
// the text is clamped as an integer to PixHueBounds.
void GalaxyPage::connectPixHueBox(int index) {
    TextBox& target = *pixBox(index);
    Spinner& spin = *pixSpinner(index);
    const int length = kPixHueBoxes[static_cast<std::size_t>(index)].length;
    QObject::connect(&target, &TextBox::gotFocus, this, [] { shell::forms::SelectAllOnFocus(); });
    QObject::connect(&target, &TextBox::keyPress, this, [this, &target, length](std::int16_t& key) {
        shell::forms::FilterDigitKey(key);
        limitTyping(target, length, key);
    });
    QObject::connect(&target, &TextBox::changed, this, [this, index, &target, &spin] {
        if (index < 4)
            pixSwatches_[static_cast<std::size_t>(index)]->fill(
                shell::forms::ToQColor(PixHueSwatchColour(index, Text(target))));
        // Text that gives no Integer leaves the spinner unchanged.
        if (const auto number = settings::TryNearest<Integer>(settings::ReadFieldNumber(Text(target))))
            spin.setValue(*number);
    });
    QObject::connect(&target, &TextBox::lostFocus, this, [index, &target] {
        const auto bounds = PixHueBounds(index);
        shell::forms::ClampTextBox(target, shell::forms::ClampKind::Integer, static_cast<Single>(bounds.lo),
                                   static_cast<Single>(bounds.hi));
    });
    pairWithSpinner(target, spin, 1);
}

// Up and Down are handled only for boxes in arrowBoxes_, and they are consumed so the box itself
// does not act on them. Every other event goes to the base filter.
bool GalaxyPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        const auto it = arrowBoxes_.find(watched);
        if (it != arrowBoxes_.end() && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            arrowStep(*it->second.box, *it->second.spinner, it->second.step, key == Qt::Key_Up);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// For example, with a spinner range of 0 to 100 and a step of 5, text 98 and Up gives min(100,
// 103) = 100. Text 150 and Down gives max(0, 145) = 145.
void GalaxyPage::arrowStep(TextBox& target, Spinner& spin, int step, bool up) {
    // The step compares with one bound only: a value above the top steps down and stays above it
    // until the box loses the focus.
    const double v = settings::ReadFieldNumber(Text(target));
    const auto moved = settings::NearestSat<Long>(up ? v + step : v - step);
    const Long result = up ? std::min<Long>(spin.max(), moved) : std::max<Long>(spin.min(), moved);
    setBoxText(target, std::to_string(result));
}

// Keeps the spinner in step with typing and redraws the dependent pictures. Boxes 47 and 48 feed
// the comet bar, and box 95 feeds the hue-start swatch.
void GalaxyPage::galaxyBoxChanged(int index) {
    TextBox& target = *box(index);
    if (const GalaxyBox* entry = FindGalaxyBox(index); entry && entry->spinner) {
        if (const auto number = settings::TryNearest<Integer>(settings::ReadFieldNumber(Text(target))))
            spinner(index)->setValue(*number);
    }
    if (index == 47 || index == 48) drawCometBar();
    if (index == 95) hueSwatch_->fill(shell::forms::ToQColor(HueStartSwatchColour(Text(target))));
}

// Clamps by the row's clamp kind and its bounds for the chosen style. The style-bound boxes (3 to
// 6 and 93) are left alone while no style is chosen, because their bounds depend on it. The other
// boxes fall back to style 0.
void GalaxyPage::galaxyBoxLostFocus(int index) {
    const GalaxyBox& entry = *FindGalaxyBox(index);
    const int style = styleSelection();
    const bool styleBound = (index >= 3 && index <= 6) || index == 93;
    if (styleBound && style < 0) return;
    const auto bounds = BoxBounds(entry, style < 0 ? 0 : style);
    shell::forms::ClampTextBox(*box(index), entry.clamp, static_cast<Single>(bounds.lo),
                               static_cast<Single>(bounds.hi));
}

// With index -1 every frame is hidden and disabled, and nothing is raised but the list. The list
// is raised last so it stays above the raised frame.
void GalaxyPage::chooseExtras(int index) {
    // The chosen frame is the only one enabled and shown: a covered frame is hidden, so that
    // neither Tab nor a screen reader finds its controls.
    for (int i = 0; i < static_cast<int>(extrasFrames_.size()); ++i) {
        QGroupBox& frame = *extrasFrames_[static_cast<std::size_t>(i)];
        shell::forms::SetContainerEnabled(form_, frame, i == index);
        frame.setVisible(i == index);
    }
    if (index >= 0) extrasFrames_[static_cast<std::size_t>(index)]->raise();
    extras_->raise();
}

// Draws into the picture's own image for the chosen profile index; update() schedules the repaint.
void GalaxyPage::drawProfile() {
    DrawProfileCurve(profileCurve_->image(), profile_->currentIndex());
    profileCurve_->update();
}

// This runs on each change of box 47 or 48, so the bar follows the texts while they are typed.
void GalaxyPage::drawCometBar() {
    DrawHueRangeBar(Text(*box(47)), Text(*box(48)), cometBar_->image());
    cometBar_->update();
}

}  // namespace orv::ui::properties
