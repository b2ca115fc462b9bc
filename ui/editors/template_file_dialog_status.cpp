/*
 * Keeps the transfer's progress in an image the size of the frame's inside, and the frame paints
 * that image on each paint. FillBox draws a rectangle into the image and repaints at once. Cls,
 * run at construction and on each resize, replaces the image with one filled with the window
 * background, so a resize wipes whatever was drawn.
 */
#include "ui/editors/template_file_dialog_status.h"

#include <QPainter>
#include <QResizeEvent>

#include "shell/forms/form_helpers.h"

namespace orv::ui::editors {

StatusPicture::StatusPicture(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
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
    // Normalizing lets corners come in either order, so a box from (10,5) to (2,1) still fills.
    painter.fillRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), shell::forms::ToQColor(colour));
    painter.end();
    // repaint paints now, while update would wait for the event loop.
    repaint();
}

void StatusPicture::Cls() {
    const QSize size = contentsRect().size();
    // A frame with no inside yet gets a 1×1 image.
    picture_ = QImage(size.isEmpty() ? QSize(1, 1) : size, QImage::Format_RGB32);
    picture_.fill(palette().color(QPalette::Window));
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

}  // namespace orv::ui::editors
