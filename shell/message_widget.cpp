#include "shell/message_widget.h"

#include <QFontMetrics>
#include <QPainter>

#include "shell/device_pixels.h"

namespace orv::shell {
namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

MessageWidget::MessageWidget(QWidget* parent) : QWidget(parent) {
    // Black like the animation's background, without a border; until a message is set up the box
    // has no size and shows nothing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
}

void MessageWidget::ClearBox() {
    lines_.clear();
    update();
}

void MessageWidget::SetBoxFont(std::string_view name, int pointSize) {
    QFont f(toQString(name));
    f.setPointSize(pointSize > 0 ? pointSize : 1);
    setFont(f);
}

void MessageWidget::SetTextColour(engine::Colour colour) {
    colour_ = QColor(static_cast<int>(engine::RedOf(colour)), static_cast<int>(engine::GreenOf(colour)),
                     static_cast<int>(engine::BlueOf(colour)));
}

// The box measures and is placed in the frame's device pixels; its text is laid out in the
// toolkit's units, in which the font keeps the point size the desktop scales.
int MessageWidget::TextWidth(std::string_view text) const {
    return qRound(fontMetrics().horizontalAdvance(toQString(text)) * devicePixelRatioF());
}

int MessageWidget::TextHeight(std::string_view) const {
    return qRound(fontMetrics().height() * devicePixelRatioF());
}

void MessageWidget::Place(int left, int top, int width, int height) {
    setGeometry(ToToolkitUnits(QRect(left, top, width, height), devicePixelRatioF()));
    raise();
    show();
}

void MessageWidget::PrintLine(std::string_view line, int top) {
    lines_.push_back({toQString(line), top});
    update();
}

void MessageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setPen(colour_);
    // A line's top is in device pixels, as the box was measured; the text is laid out in units.
    for (const Line& line : lines_)
        painter.drawText(QPointF(0, line.top / devicePixelRatioF() + fontMetrics().ascent()), line.text);
}

}  // namespace orv::shell
