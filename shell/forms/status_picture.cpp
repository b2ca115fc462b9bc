/*
 * Progress is drawn into an off-screen image the size of the frame's inside. FillBox paints a
 * rectangle into it and repaints at once, and paintEvent copies it onto the contents rectangle.
 * Every resize wipes the image, so anything drawn before a resize is lost.
 */
#include "shell/forms/status_picture.h"

#include <QPainter>
#include <QResizeEvent>

#include "shell/forms/form_helpers.h"

namespace orv::shell::forms {

StatusPicture::StatusPicture(QWidget* parent, Look look, QColor background)
    : QFrame(parent), background_(background) {
    if (look == Look::Sunken) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    }
    Cls();
}

double StatusPicture::ScaleWidth() const {
    return contentsRect().width();
}

double StatusPicture::ScaleHeight() const {
    return contentsRect().height();
}

void StatusPicture::FillBox(double x1, double y1, double x2, double y2, settings::Long colour) {
    if (picture_.isNull()) return;
    QPainter painter(&picture_);
    // Normalizing lets the corners come in any order: (10,5)-(2,1) fills the same area as
    // (2,1)-(10,5).
    painter.fillRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), ToQColor(colour));
    painter.end();
    repaint();
}

void StatusPicture::Cls() {
    const QSize size = contentsRect().size();
    // A frame with no inside yet gets a 1×1 image, so the image is never null after construction.
    picture_ = QImage(size.isEmpty() ? QSize(1, 1) : size, QImage::Format_RGB32);
    picture_.fill(background_.isValid() ? background_ : palette().color(QPalette::Window));
    update();
}

void StatusPicture::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), picture_);
}

void StatusPicture::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Cls();
}

}  // namespace orv::shell::forms
