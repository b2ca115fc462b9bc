#include "shell/framebuffer_view.h"

#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLoggingCategory>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <QSocketNotifier>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "platform/x11/x11_windows.h"
#include "shell/device_pixels.h"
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
    if (!changes_.empty()) blank_ = false;
    if (changes_.empty() || !isVisible()) return;
    ++framesShown_;
    PresentDirectly();
    if (changes_.empty()) return;
    rects_.clear();
    const double ratio = devicePixelRatioF();
    if (ratio == 1) {
        for (const engine::PixelRect& r : changes_) rects_.emplace_back(r.X, r.Y, r.Width, r.Height);
        // The changed areas come as a banded region already (bands of tiles, sorted, never touching;
        // a selection of them too), so the region takes them as they are instead of merging them
        // one by one.
        QRegion region;
        region.setRects(rects_.data(), static_cast<int>(rects_.size()));
        repaint(region);
        return;
    }
    // In units the areas may overlap: the region merges them. A unit more on each side keeps the
    // toolkit's own rounding of the painted area to device pixels from leaving a pixel out.
    QRegion region;
    for (const engine::PixelRect& r : changes_)
        region += ToToolkitUnits(QRect(r.X, r.Y, r.Width, r.Height), ratio).adjusted(-1, -1, 1, 1);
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
    if (x11_ && isWindow()) PaintOnScreen();
}

void FramebufferView::PaintOnScreen() {
    onScreen_ = true;
    setAttribute(Qt::WA_PaintOnScreen);
    x11_->UseBlackBackground();
    // A child painted on screen would need a paint engine of its own: each becomes a window inside
    // this one instead, painted through a backing store of its own, in which the server clips the
    // frame's puts. It lets the keys and the pointer through to this window, as it did as a child.
    for (QObject* object : children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow()) continue;
        const QRect geometry = child->geometry();
        // A child with no size yet (the message box before its message) shows when it is placed.
        const bool shown = !child->isHidden() && !geometry.isEmpty();
        child->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                              Qt::WindowTransparentForInput);
        child->setAttribute(Qt::WA_ShowWithoutActivating);
        // No window manager sees a window inside ours: the program's icon, which every window of
        // its own would carry as a large property, is left out.
        QPixmap noIcon(1, 1);
        noIcon.fill(Qt::transparent);
        child->setWindowIcon(QIcon(noIcon));
        child->winId();
        child->windowHandle()->setParent(windowHandle());
        child->setGeometry(geometry);
        if (shown) child->show();
    }
}

void FramebufferView::HidePointer() {
    // An empty cursor of our own, which the window system makes at once: the toolkit's blank shape
    // first looks for a themed cursor of that name, reading the theme folders on disk and asking
    // the server about its rendering.
    QBitmap empty(1, 1);
    empty.fill(Qt::color0);
    setCursor(QCursor(empty, empty));
}

QPaintEngine* FramebufferView::paintEngine() const {
    return onScreen_ ? nullptr : QWidget::paintEngine();
}

void FramebufferView::PutExposed(const QRegion& units) {
    // The server fills what it exposes with black, and whatever lies beyond the frame stays so. A
    // frame with nothing drawn on it yet is black too: its areas are cleared to the background, a
    // fill in the server, instead of copied (a window that kept its old pixels through a change of
    // size shows the new, black frame).
    const double ratio = devicePixelRatioF();
    const QRect inFrame(0, 0, surface_.Width(), surface_.Height());
    direct_.clear();
    for (const QRect& r : units) {
        const QRect area = ToDevicePixels(r, ratio) & inFrame;
        if (!area.isEmpty()) direct_.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    if (blank_)
        x11_->Clear(direct_);
    else
        x11_->Put(surface_, direct_);
}

void FramebufferView::FollowSize() {
    FollowWindow();
    std::optional<platform::WindowSize> size = x11_ ? x11_->WindowSize() : std::nullopt;
    if (!size) {
        // Rounded as the toolkit sizes its own pixels for the widget.
        const QSize pixels = this->size() * devicePixelRatioF();
        size = platform::WindowSize{pixels.width(), pixels.height()};
    }
    if (size->width != surface_.Width() || size->height != surface_.Height()) {
        surface_.Resize(size->width, size->height);
        blank_ = true;
    }
}

void FramebufferView::PresentDirectly() {
    FollowWindow();
    if (!x11_) return;
    // A child, such as the message box, is drawn by the toolkit over the frame: the areas under it
    // are left to the toolkit, which paints the child over them again. A child window inside a view
    // painted on screen needs none of this: the server keeps it above the frame's puts.
    covered_.clear();
    if (onScreen_) {
        x11_->Put(surface_, changes_);
        changes_.clear();
        return;
    }
    const double ratio = devicePixelRatioF();
    for (const QObject* child : children())
        if (const auto* widget = qobject_cast<const QWidget*>(child);
            widget && widget->isVisible() && !widget->geometry().isEmpty())
            covered_.push_back(ToDevicePixels(widget->geometry(), ratio));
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

void FramebufferView::ShowInside(std::uint32_t host, std::function<void()> hostDestroyed) {
    // Watched before its size is read, so that a change of size in between is reported too.
    hostWatch_ = std::make_unique<platform::HostWindowWatch>(host);
    platform::X11Connection server;
    const auto size = server.ClientSize(host).value_or(platform::WindowSize{});
    // In a root window the widget is the desktop's background: no window manager takes it into a
    // frame of its own, and it lies beneath every other window.
    const bool background = server.Classify(host) == platform::WindowKind::Root;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* const connection = x11 ? x11->connection() : nullptr;
    const auto window = static_cast<xcb_window_t>(winId());
    // The children become windows of their own while this one is still a top-level window: the
    // toolkit gives each the window that holds it as its transient parent, which a window inside
    // another program's cannot be.
    FollowWindow();
    windowHandle()->setParent(QWindow::fromWinId(host));
    if (background && connection) {
        const std::uint32_t unmanaged = 1;
        xcb_change_window_attributes(connection, window, XCB_CW_OVERRIDE_REDIRECT, &unmanaged);
    }
    const double ratio = devicePixelRatioF();
    setGeometry(0, 0, qRound(size.width / ratio), qRound(size.height / ratio));
    show();
    if (background && connection) {
        const std::uint32_t beneath = XCB_STACK_MODE_BELOW;
        xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &beneath);
        xcb_flush(connection);
    }
    FitHost(size.width, size.height);

    if (!hostWatch_->Watching()) {
        if (hostDestroyed) hostDestroyed();
        return;
    }
    hostNotifier_ = std::make_unique<QSocketNotifier>(hostWatch_->FileDescriptor(), QSocketNotifier::Read);
    QObject::connect(hostNotifier_.get(), &QSocketNotifier::activated, this,
                     [this, hostDestroyed = std::move(hostDestroyed)] {
                         if (const auto resized = hostWatch_->NewSize())
                             FitHost(resized->width, resized->height);
                         if (hostWatch_->Destroyed()) {
                             hostNotifier_->setEnabled(false);
                             if (hostDestroyed) hostDestroyed();
                         }
                     });
}

void QuietLostWindowWarnings() {
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.xcb*=false"));
}

void FramebufferView::FitHost(int width, int height) {
    // In units the host's size is rounded at a fractional ratio: the window itself is then given
    // the host's size in pixels, which the toolkit takes as it is.
    const double ratio = devicePixelRatioF();
    setGeometry(0, 0, qRound(width / ratio), qRound(height / ratio));
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr && x11->connection() != nullptr && width > 0 && height > 0) {
        const std::uint32_t values[] = {static_cast<std::uint32_t>(width),
                                        static_cast<std::uint32_t>(height)};
        xcb_configure_window(x11->connection(), static_cast<xcb_window_t>(winId()),
                             XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        xcb_flush(x11->connection());
    }
    FollowSize();
    // A size that the toolkit counts as unchanged brings no paint: the new frame is black.
    update();
}

void FramebufferView::paintEvent(QPaintEvent* event) {
    if (onScreen_) {
        PutExposed(event->region());
        return;
    }
    const engine::Framebuffer& frame = surface_;
    const double ratio = devicePixelRatioF();
    QPainter painter(this);
    // The painter draws in device pixels, one pixel of the frame on each.
    if (ratio != 1) painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    const QRect inFrame(0, 0, frame.Width(), frame.Height());
    // The surface keeps its pixels as 0x00RRGGBB, Qt's RGB32, whose top byte is not read, so that
    // painting an area is a plain copy. The image borrows the pixels for this paint.
    const QImage image(reinterpret_cast<const uchar*>(frame.Data()), frame.Width(), frame.Height(),
                       static_cast<qsizetype>(frame.Width()) * 4, QImage::Format_RGB32);
    for (const QRect& units : event->region()) {
        const QRect area = ToDevicePixels(units, ratio);
        const QRect shown = area & inFrame;
        if (!shown.isEmpty()) painter.drawImage(shown.topLeft(), image, shown);
        // Whatever lies beyond the frame, as while a new size is on its way, is black.
        for (const QRect& beyond : QRegion(area) - QRegion(shown)) painter.fillRect(beyond, Qt::black);
    }
}

void FramebufferView::resizeEvent(QResizeEvent* event) {
    // The window exists by its first resize: the frame takes its first size in the shared image
    // straight away, never in memory of its own that would be copied over at the first present.
    FollowSize();
    QWidget::resizeEvent(event);
}

}  // namespace orv::shell
