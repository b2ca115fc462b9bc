/*
 * Builds a form's frames, labels and command buttons: each is made and registered through the
 * form's create under its name and index, then given its caption. A frame's caption also becomes
 * its accessible name.
 */
#include "shell/forms/plain_controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace orv::shell::forms {

QString CaptionName(const QString& caption) {
    QString name = caption.simplified();
    // Simplifying first turns line breaks into spaces and trims the end, so a trailing colon is
    // always the last character when it is checked.
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    return name;
}

QGroupBox* MakeFrame(Form& form, QWidget* parent, std::string_view name, int index, const QString& caption) {
    auto* frame = form.create<QGroupBox>(name, index, parent);
    frame->setTitle(caption);
    frame->setAccessibleName(caption);
    return frame;
}

QLabel* MakeLabel(Form& form, QWidget* parent, std::string_view name, int index, const QString& caption) {
    auto* label = form.create<QLabel>(name, index, parent);
    label->setText(caption);
    return label;
}

QPushButton* MakeButton(Form& form, QWidget* parent, std::string_view name, int index,
                        const QString& caption) {
    auto* button = form.create<QPushButton>(name, index, parent);
    button->setText(caption);
    return button;
}

}  // namespace orv::shell::forms
