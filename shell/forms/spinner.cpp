#include "shell/forms/spinner.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace orv::shell::forms {

Spinner::Spinner(QWidget* parent) : QWidget(parent), bar_(new QScrollBar(Qt::Vertical, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_);
    // Like the text boxes beside it, a spinner takes the focus when clicked or tabbed to, so the
    // box it steps loses the focus (and clamps its number) first.
    bar_->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(bar_);
    setFocusPolicy(bar_->focusPolicy());
    setSizePolicy(bar_->sizePolicy());
    connect(bar_, &QScrollBar::valueChanged, this, &Spinner::barMoved);
    syncBar();
}

bool Spinner::setValue(int value) {
    if (value < lower() || value > upper()) return false;
    if (value == value_) return true;
    value_ = value;
    syncBar();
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
    emit changed();
}

}  // namespace orv::shell::forms
