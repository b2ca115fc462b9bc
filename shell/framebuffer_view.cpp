#include "shell/framebuffer_view.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>

#include "shell/x11_presenter.h"

namespace orv::shell {

FramebufferView::FramebufferView(QWidget* parent) : QWidget(parent) {
    // The widget paints every pixel itself: no background fill before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
}

FramebufferView::~FramebufferView() = default;

void FramebufferView::Present() {
    surface_.TakeChanges(changes_);
    if (changes_.empty() && x11_) x11_->WaitUntilRead();
    if (changes_.empty() || !isVisible()) return;
    ++framesShown_;
    PresentDirectly();
    if (changes_.empty()) return;
    rects_.clear();
    for (const engine::PixelRect& r : changes_) rects_.emplace_back(r.X, r.Y, r.Width, r.Height);
    // The changed areas come as a banded region already (rows of tiles, sorted, never touching; a
    // selection of them too), so the region takes them as they are instead of merging them one by
    // one.
    QRegion region;
    region.setRects(rects_.data(), static_cast<int>(rects_.size()));
    repaint(region);
}

void FramebufferView::FollowWindow() {
    const WId window = internalWinId();
    if (window == 0 || window == x11Window_) return;
    x11Window_ = window;
    surface_.SetPixelMemory(nullptr);
    x11_ = X11Presenter::For(*this);
    // The frame moves into the presenter's shared image, where the server reads it.
    if (x11_) surface_.SetPixelMemory(x11_.get());
}

void FramebufferView::PresentDirectly() {
    FollowWindow();
    if (!x11_) return;
    // A child, such as the message box, is drawn by the toolkit over the frame: the areas under it
    // are left to the toolkit, which paints the child over them again.
    covered_.clear();
    for (const QObject* child : children())
        if (const auto* widget = qobject_cast<const QWidget*>(child);
            widget && widget->isVisible() && !widget->geometry().isEmpty())
            covered_.push_back(widget->geometry());
    direct_.clear();
    std::size_t kept = 0;
    for (const engine::PixelRect& r : changes_) {
        const QRect area(r.X, r.Y, r.Width, r.Height);
        const bool under =
            std::any_of(covered_.begin(), covered_.end(), [&](const QRect& c) { return c.intersects(area); });
        if (under)
            changes_[kept++] = r;
        else
            direct_.push_back(r);
    }
    changes_.resize(kept);
    x11_->Put(surface_, direct_);
}

void FramebufferView::ShowCoveringScreen() {
    setGeometry(screen()->geometry());
    setWindowState(Qt::WindowMaximized | Qt::WindowFullScreen);
    show();
}

void FramebufferView::paintEvent(QPaintEvent* event) {
    const engine::Framebuffer& frame = surface_;
    QPainter painter(this);
    if (frame.Width() == 0 || frame.Height() == 0) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    // The surface keeps its pixels as 0x00RRGGBB, Qt's RGB32, whose top byte is not read, so that
    // painting an area is a plain copy. The image borrows the pixels for this paint.
    const QImage image(reinterpret_cast<const uchar*>(frame.Data()), frame.Width(), frame.Height(),
                       static_cast<qsizetype>(frame.Width()) * 4, QImage::Format_RGB32);
    for (const QRect& area : event->region()) painter.drawImage(area.topLeft(), image, area);
}

void FramebufferView::resizeEvent(QResizeEvent* event) {
    // The window exists by its first resize: the frame takes its first size in the shared image
    // straight away, never in memory of its own that would be copied over at the first present.
    FollowWindow();
    surface_.Resize(event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

}  // namespace orv::shell
