#include "shell/framebuffer_view.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

namespace orv::shell {

FramebufferView::FramebufferView(QWidget* parent) : QWidget(parent) {
    // The widget paints every pixel itself: no background fill before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
}

void FramebufferView::Present() {
    if (surface_.TakeDirty() && isVisible()) repaint();
}

void FramebufferView::ShowCoveringScreen() {
    setGeometry(screen()->geometry());
    setWindowState(Qt::WindowMaximized | Qt::WindowFullScreen);
    show();
}

void FramebufferView::paintEvent(QPaintEvent* event) {
    engine::Framebuffer& frame = surface_.Frame();
    QPainter painter(this);
    if (frame.Width() == 0 || frame.Height() == 0) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    // The host surface keeps its pixels as 0x00RRGGBB, Qt's RGB32, whose top byte is not read. The
    // image borrows the pixels; it lives only for this paint.
    const QImage image(reinterpret_cast<const uchar*>(frame.Data()), frame.Width(), frame.Height(),
                       static_cast<qsizetype>(frame.Width()) * 4, QImage::Format_RGB32);
    painter.drawImage(event->rect(), image, event->rect());
}

void FramebufferView::resizeEvent(QResizeEvent* event) {
    surface_.Resize(event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

}  // namespace orv::shell
