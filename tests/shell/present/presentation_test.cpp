// What a host window shows after each frame, sent area by area, against the same seeded frame drawn
// headless on the engine's own framebuffer at the window's size in device pixels: pixel for pixel
// the same, to the last row and column, with a child widget kept on top of the frame. Built twice:
// on the offscreen platform, where the toolkit paints the changed areas, and with
// ORV_PRESENT_ON_X11 on an X server, where they go straight to the window and the window's pixels
// are read back from the server. Each build runs at the device pixel ratios that QT_SCALE_FACTOR
// gives it (see the CMakeLists).

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#ifdef ORV_PRESENT_ON_X11
#include <xcb/xcb.h>

#include "shell/x11_presenter.h"
#endif

#include "engine/display.h"
#include "engine/universe_run.h"
#include "shell/framebuffer_view.h"
#include "shell/message_widget.h"
#include "tests/support/headless_universe.h"

namespace orv::shell {
namespace {

constexpr std::uint64_t kSeed = 4242;
// A window of odd size in the toolkit's own units, and a foreign host of odd size in device pixels
// that grows once it holds the view.
const QSize kWindowSize(201, 151);
const QSize kHostSize(301, 203);
const QSize kHostGrown(331, 215);

QApplication& app() {
#ifdef ORV_PRESENT_ON_X11
    qputenv("QT_QPA_PLATFORM", "xcb");
#else
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    static int argc = 1;
    static char name[] = "shell_present_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

// The ratio the environment asks for; the windows must take it.
double RequestedRatio() {
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

void Prepare(test_support::HeadlessUniverse& u, int trail) {
    u.StoreFactorySet0();
    u.SetUniverseValue("Universe_ESteps", "20");
    u.SetUniverseValue("Universe_STrail", std::to_string(trail));
    u.LoadForRun();
}

#ifdef ORV_PRESENT_ON_X11
// What the toolkit warned of while it was listening.
QStringList toolkitWarnings;
void CollectWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) toolkitWarnings << text;
}
#endif

void Settle(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

// A child over part of the frame, as the message box lies over it: it must stay on top. Its place
// in the toolkit's units is a whole number of device pixels at every ratio tested.
class Cover final : public QWidget {
public:
    using QWidget::QWidget;
    static constexpr QRgb kColour = 0x123456;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor::fromRgb(kColour)); }
};
const QRect kCovered(20, 30, 40, 20);

QRect InDevicePixels(const QRect& r, double ratio) {
    return {qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(r.width() * ratio),
            qRound(r.height() * ratio)};
}

enum class Placement { Window, CoveringScreen, ForeignHost };

struct Case {
    Placement placement;
    int trail;
};

#ifdef ORV_PRESENT_ON_X11
xcb_connection_t* Connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// What the server shows of a window, its children included, in device pixels.
QImage Shown(xcb_window_t window) {
    xcb_connection_t* c = Connection();
    auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (geometry == nullptr) return {};
    const int width = geometry->width;
    const int height = geometry->height;
    std::free(geometry);
    auto* reply = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), ~0u),
        nullptr);
    if (reply == nullptr) return {};
    QImage image(xcb_get_image_data(reply), width, height, width * 4, QImage::Format_RGB32);
    image = image.copy();
    std::free(reply);
    return image;
}

xcb_window_t MakeHost(QSize size) {
    xcb_connection_t* c = Connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t host = xcb_generate_id(c);
    const std::uint32_t black = screen->black_pixel;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, host, screen->root, 0, 0,
                      static_cast<std::uint16_t>(size.width()), static_cast<std::uint16_t>(size.height()), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &black);
    xcb_map_window(c, host);
    xcb_flush(c);
    return host;
}

void ResizeHost(xcb_window_t host, QSize size) {
    const std::uint32_t values[] = {static_cast<std::uint32_t>(size.width()),
                                    static_cast<std::uint32_t>(size.height())};
    xcb_configure_window(Connection(), host, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(Connection());
}
#else
// The window's pixels as its backing store holds them, in device pixels: only what the presents
// sent.
QImage Shown(FramebufferView& view) {
    QPaintDevice* device = view.backingStore()->paintDevice();
    if (device->devType() != QInternal::Image) return {};
    QImage image = static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}
#endif

class PresentationTest : public ::testing::TestWithParam<Case> {};

TEST_P(PresentationTest, SeededFramesShowExactlyTheEnginesFramebufferInDevicePixels) {
    app();
    const Case param = GetParam();
    const double ratio = RequestedRatio();

    FramebufferView view;
    auto* cover = new Cover(&view);
    cover->setGeometry(kCovered);
    QSize physical;
#ifdef ORV_PRESENT_ON_X11
    xcb_window_t shownWindow = 0;
    xcb_window_t host = 0;
#endif
    switch (param.placement) {
        case Placement::Window:
            view.setGeometry(QRect(QPoint(0, 0), kWindowSize));
            view.show();
            physical = QSize(qRound(kWindowSize.width() * ratio), qRound(kWindowSize.height() * ratio));
            break;
        case Placement::CoveringScreen:
            view.ShowCoveringScreen();
            physical = view.screen()->geometry().size() * ratio;
            break;
        case Placement::ForeignHost:
#ifdef ORV_PRESENT_ON_X11
            host = MakeHost(kHostSize);
            toolkitWarnings.clear();
            {
                // Its child windows are made inside the host's without a word from the toolkit.
                const QtMessageHandler previous = qInstallMessageHandler(CollectWarning);
                view.ShowInside(host);
                qInstallMessageHandler(previous);
            }
            EXPECT_TRUE(toolkitWarnings.isEmpty()) << toolkitWarnings.join('\n').toStdString();
            ResizeHost(host, kHostGrown);
            physical = kHostGrown;
#endif
            break;
    }
#ifdef ORV_PRESENT_ON_X11
    shownWindow = host != 0 ? host : static_cast<xcb_window_t>(view.winId());
#endif
    // The run below handles no events, and the toolkit paints nothing into a window that is not
    // exposed yet: wait for the exposure (long on a busy machine) and for the window's size to
    // settle, then paint the window and its child whole.
    Settle([&] {
        return view.windowHandle() && view.windowHandle()->isExposed() &&
               QSize(view.Surface().Width(), view.Surface().Height()) == physical;
    });
    ASSERT_TRUE(view.windowHandle()->isExposed());
    ASSERT_DOUBLE_EQ(view.devicePixelRatioF(), ratio);
    ASSERT_EQ(QSize(view.Surface().Width(), view.Surface().Height()), physical);
    view.repaint();
    QCoreApplication::processEvents();

    const std::vector<int> checks = {1, 12, 40};
    const int frames = checks.back();
    const int width = physical.width();
    const int height = physical.height();

    // The frames as the engine draws them on its own framebuffer, in the screen's channel order.
    std::map<int, std::vector<engine::Colour>> expected;
    {
        test_support::HeadlessUniverse u(width, height, kSeed);
        Prepare(u, param.trail);
        u.Host().OnPump([&](int pump) {
            if (std::find(checks.begin(), checks.end(), pump) == checks.end()) return;
            std::vector<engine::Colour>& frame = expected[pump];
            for (engine::Colour c : u.Surface().Pixels())
                frame.push_back(engine::Framebuffer::ToScreenOrder(c));
        });
        u.StopAfterFrames(frames);
        engine::RunUniverse(u.Context());
    }

    // The same run drawn into the window, presented at every pump.
    const QRect covered = InDevicePixels(kCovered, ratio);
    test_support::HeadlessUniverse u(width, height, kSeed);
    Prepare(u, param.trail);
    u.Context().Display.SurfaceDC = &view.Surface();
    u.Context().Display.DisplaySurface = &view.Surface();
    int checked = 0;
    u.Host().OnPump([&](int pump) {
        view.Present();
        if (std::find(checks.begin(), checks.end(), pump) == checks.end()) return;
#ifdef ORV_PRESENT_ON_X11
        const QImage shown = Shown(shownWindow);
#else
        const QImage shown = Shown(view);
#endif
        ASSERT_EQ(shown.size(), physical);
        const std::vector<engine::Colour>& want = expected[pump];
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                wrong +=
                    (shown.pixel(x, y) & 0xFFFFFFu) !=
                    (covered.contains(x, y) ? Cover::kColour : want[static_cast<std::size_t>(y * width + x)]);
        EXPECT_EQ(wrong, 0) << "frame " << pump;
        // The surface itself holds the same pixels as the engine's framebuffer.
        EXPECT_TRUE(std::equal(want.begin(), want.end(), view.Surface().Pixels().begin()))
            << "frame " << pump;
        ++checked;
    });
    u.StopAfterFrames(frames);
    engine::RunUniverse(u.Context());
    EXPECT_EQ(checked, static_cast<int>(checks.size()));
}

const Case kCases[] = {
    {Placement::Window, 1},
    {Placement::Window, 6},
    {Placement::CoveringScreen, 6},
#ifdef ORV_PRESENT_ON_X11
    {Placement::ForeignHost, 6},
#endif
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const kNames[] = {"Window", "CoveringScreen", "ForeignHost"};
    return kNames[static_cast<int>(info.param.placement)] + std::string("Trail") +
           std::to_string(info.param.trail);
}

INSTANTIATE_TEST_SUITE_P(Hosts, PresentationTest, ::testing::ValuesIn(kCases), CaseName);

#ifdef ORV_PRESENT_ON_X11
// The view as a window of its own, shown, exposed and painted whole once.
void ShowPainted(FramebufferView& view) {
    view.setGeometry(QRect(QPoint(0, 0), kWindowSize));
    view.show();
    Settle([&] {
        return view.windowHandle() && view.windowHandle()->isExposed() && view.Surface().Width() > 0;
    });
    if (!view.windowHandle()->isExposed()) return;
    view.repaint();
    QCoreApplication::processEvents();
}

// A present does not wait for the server to read the frame's areas from the shared image: a busy
// server (here one held by another client's grab) may read them only after the next frame has
// been drawn over them. Once it has handled both presents, the window shows the last frame exactly.
TEST(SharedImagePresent, AFrameReadAfterTheNextWasDrawnEndsOnTheNextFrame) {
    app();
    FramebufferView view;
    ShowPainted(view);
    ASSERT_TRUE(view.windowHandle()->isExposed());
    HostSurface& frame = view.Surface();
    const int width = frame.Width();
    const int height = frame.Height();
    // Each frame lights a diagonal line in its own colour, erasing the frame before's line first, and
    // a dot of its own far from the line.
    const auto draw = [&](int n, engine::Colour colour) {
        for (int x = 0; x < width; ++x) frame.SetPixel(x, (x + 3 * (n - 1)) % height, 0);
        for (int x = 0; x < width; ++x) frame.SetPixel(x, (x + 3 * n) % height, colour);
        frame.SetPixel((40 * n) % width, height - 1, colour);
    };
    // Another client holds the server until both frames' requests are queued.
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(other), 0);
    xcb_grab_server(other);
    std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
    draw(1, 0x00FF00u);
    view.Present();
    draw(2, 0xFF00FFu);
    view.Present();
    xcb_ungrab_server(other);
    xcb_flush(other);
    xcb_disconnect(other);
    const QImage shown = Shown(static_cast<xcb_window_t>(view.winId()));
    ASSERT_EQ(shown.size(), QSize(width, height));
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            wrong +=
                (shown.pixel(x, y) & 0xFFFFFFu) != frame.Pixels()[static_cast<std::size_t>(y * width + x)];
    EXPECT_EQ(wrong, 0);
}

// A put shows the areas it is given and nothing else of the frame, in whatever order they come:
// pixels drawn outside them, between them too, stay as the window showed them.
TEST(SharedImagePresent, APutShowsOnlyTheAreasItIsGiven) {
    app();
    FramebufferView view;
    ShowPainted(view);
    ASSERT_TRUE(view.windowHandle()->isExposed());
    const auto window = static_cast<xcb_window_t>(view.winId());
    const int width = view.Surface().Width();
    const int height = view.Surface().Height();
    ASSERT_GE(width, 112);
    ASSERT_GE(height, 96);

    std::unique_ptr<X11Presenter> presenter = X11Presenter::For(view);
    ASSERT_NE(presenter, nullptr);
    engine::Framebuffer frame;
    frame.SetPixelMemory(presenter.get());
    frame.SetScreenMode(true);
    frame.Resize(width, height);
    std::vector<engine::PixelRect> taken;
    frame.TakeChanges(taken);

    using Areas = std::vector<engine::PixelRect>;
    const engine::PixelRect a{0, 0, 16, 16}, b{96, 0, 16, 16}, c{16, 48, 32, 16}, d{80, 80, 16, 16};
    const engine::PixelRect between{48, 16, 16, 16};
    struct Put {
        const char* name;
        Areas areas;
    };
    const Put puts[] = {
        {"in order", {a, b, c}},
        {"out of order", {d, a, c}},
        {"one", {b}},
    };
    engine::Colour colour = 0x103050u;
    for (const Put& put : puts) {
        const QImage before = Shown(window);
        ASSERT_EQ(before.size(), QSize(width, height));
        colour += 0x081008u;
        for (const engine::PixelRect& r : {a, b, c, d, between})
            for (int y = r.Y; y < r.Y + r.Height; ++y)
                for (int x = r.X; x < r.X + r.Width; ++x) frame.SetPixel(x, y, colour);
        presenter->Put(frame, put.areas);
        const QImage shown = Shown(window);
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool given =
                    std::any_of(put.areas.begin(), put.areas.end(), [&](const engine::PixelRect& r) {
                        return x >= r.X && x < r.X + r.Width && y >= r.Y && y < r.Y + r.Height;
                    });
                const QRgb want = given ? frame.Pixel(x, y) : before.pixel(x, y);
                wrong += (shown.pixel(x, y) & 0xFFFFFFu) != (want & 0xFFFFFFu);
            }
        EXPECT_EQ(wrong, 0) << put.name;
    }
}
#endif

// The message box measures and is placed in the frame's device pixels, while its text keeps the
// point size the desktop scales.
TEST(MessageBoxInDevicePixels, MeasuresAndPlacesInDevicePixels) {
    app();
    const double ratio = RequestedRatio();
    QWidget window;
    auto* box = new MessageWidget(&window);
    box->SetBoxFont("Sans", 12);
    const QFontMetrics metrics(box->font());
    EXPECT_EQ(box->TextWidth("Andromeda"), qRound(metrics.horizontalAdvance("Andromeda") * ratio));
    EXPECT_EQ(box->TextHeight("Andromeda"), qRound(metrics.height() * ratio));
    EXPECT_EQ(box->font().pointSize(), 12);
    box->Place(42, 6, 120, 30);
    EXPECT_EQ(InDevicePixels(box->geometry(), ratio), QRect(42, 6, 120, 30));
}

// What a message box shows, in device pixels, with its place in the window's.
struct ShownMessage {
    QRect place;
    QImage image;
};

// The message the context holds.
ShownMessage ShowMessage(QWidget& window, engine::EngineContext& ctx) {
    auto* box = new MessageWidget(&window);
    SetupMessageArea(ctx, *box, true);
    QImage image = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return {InDevicePixels(box->geometry(), box->devicePixelRatioF()), image};
}

ShownMessage ShowMessage(QWidget& window, engine::EngineContext& ctx, const std::string& text) {
    ctx.Message.MessageText = text;
    return ShowMessage(window, ctx);
}

// The pixels of `block` from row `top` on that differ from `line`'s, over the whole of `line`:
// where `block` ends before `line` does, each pixel of `line` it lacks counts.
int DifferentPixels(const QImage& block, int top, const QImage& line) {
    int wrong = 0;
    for (int y = 0; y < line.height(); ++y)
        for (int x = 0; x < line.width(); ++x)
            wrong += !block.rect().contains(x, top + y) ||
                     (block.pixel(x, top + y) & 0xFFFFFFu) != (line.pixel(x, y) & 0xFFFFFFu);
    return wrong;
}

// A message of one line is the text as the box's font draws it from the top left corner, on black.
// A message of several lines shows each line as that line alone shows, one below the other, at the
// left edge of a block as wide as the widest line and as high as all the lines, centred as one line
// is; the rest of the block is black.
TEST(MessageBoxInDevicePixels, ShowsEachLineAsThatLineAloneBelowTheOneBefore) {
    app();
    const double ratio = RequestedRatio();
    test_support::HeadlessUniverse u(600, 200, kSeed);
    engine::EngineContext& ctx = u.Context();
    ctx.Display.DisplaySurface = &u.Surface();
    ctx.Message = {"Sans", 20, 180, ""};
    QWidget window;
    window.resize(qRound(600 / ratio), qRound(200 / ratio));

    const ShownMessage hello = ShowMessage(window, ctx, "Hello");
    const auto lit = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xFFFFFFu) != 0;
        return count;
    };
    ASSERT_GT(lit(hello.image), 0);
    {
        auto* box = new MessageWidget(&window);
        box->SetBoxFont("Sans", 20);
        QImage drawn(hello.image.size(), QImage::Format_RGB32);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::black);
        QPainter painter(&drawn);
        painter.setFont(box->font());
        painter.setPen(QColor(55, 255, 255));
        painter.drawText(0, QFontMetrics(box->font()).ascent(), "Hello");
        painter.end();
        drawn.setDevicePixelRatio(1);
        EXPECT_EQ(hello.image, drawn);
    }

    // The box is placed in device pixels, which a fractional ratio rounds outwards to whole units.
    MessageWidget measure(&window);
    measure.SetBoxFont("Sans", 20);
    const int lineHeight = measure.TextHeight("Hello");
    const ShownMessage second = ShowMessage(window, ctx, "World line two");
    ASSERT_GT(measure.TextWidth("World line two"), measure.TextWidth("Hello"));
    ASSERT_GT(lit(second.image), lit(hello.image));
    for (const char* breakText : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(breakText));
        const ShownMessage both =
            ShowMessage(window, ctx, std::string("Hello") + breakText + "World line two");
        EXPECT_EQ(both.place.topLeft(), second.place.topLeft());
        EXPECT_EQ(both.place.width(), second.place.width());
        EXPECT_NEAR(both.place.bottom() + 1, kMessageTop + 2 * lineHeight, 1);
        int wrong = 0;
        for (int y = 0; y < both.image.height(); ++y)
            for (int x = 0; x < both.image.width(); ++x) {
                const QImage& line = y < lineHeight ? hello.image : second.image;
                const int lineY = y < lineHeight ? y : y - lineHeight;
                const QRgb want = line.rect().contains(x, lineY) ? line.pixel(x, lineY) : qRgb(0, 0, 0);
                wrong += (both.image.pixel(x, y) & 0xFFFFFFu) != (want & 0xFFFFFFu);
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A line wider than the window does not take the others off it: beside it each shorter line shows
// whole on the window, as that line alone shows.
TEST(MessageBoxInDevicePixels, ShowsEveryShortLineWholeBesideOneWiderThanTheWindow) {
    app();
    const double ratio = RequestedRatio();
    constexpr int kWidth = 600;
    test_support::HeadlessUniverse u(kWidth, 200, kSeed);
    engine::EngineContext& ctx = u.Context();
    ctx.Display.DisplaySurface = &u.Surface();
    QWidget window;
    window.resize(qRound(kWidth / ratio), qRound(200 / ratio));

    const struct {
        settings::Integer size;
        std::vector<std::string> lines;
    } cases[] = {
        {40, {"Short top gjy", std::string(60, 'W')}},
        {80, {"M31", "Whirlpool and Andromeda", "Sun"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.front());
        ctx.Message = {"Sans", c.size, 180, ""};
        std::string text;
        for (const std::string& line : c.lines) text += (text.empty() ? "" : "\r\n") + line;
        const ShownMessage all = ShowMessage(window, ctx, text);
        MessageWidget measure(&window);
        measure.SetBoxFont("Sans", c.size);
        const int lineHeight = measure.TextHeight(text);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const int lineWidth = measure.TextWidth(c.lines[i]);
            if (lineWidth > kWidth) continue;
            SCOPED_TRACE(c.lines[i]);
            EXPECT_GE(all.place.left(), 0);
            EXPECT_LE(all.place.left() + lineWidth, kWidth);
            const ShownMessage alone = ShowMessage(window, ctx, c.lines[i]);
            EXPECT_EQ(DifferentPixels(all.image, static_cast<int>(i) * lineHeight, alone.image), 0);
        }
    }
}

// A line break that the cut to the message's length leaves at its end shows no line: the message
// shows as the text before the break does.
TEST(MessageBoxInDevicePixels, ShowsNoLineForABreakLeftAtTheEndByTheCut) {
    app();
    const double ratio = RequestedRatio();
    test_support::HeadlessUniverse u(600, 200, kSeed);
    engine::EngineContext& ctx = u.Context();
    QWidget window;
    window.resize(qRound(600 / ratio), qRound(200 / ratio));

    const std::string kept = "Hello\r\n" + std::string(92, 'i');  // 99 characters
    ASSERT_TRUE(u.Registry().RegWriteString("Advanced", "Adv_FontName", "Sans"));
    ASSERT_TRUE(u.Registry().RegWriteString("Advanced", "LockMessage", kept + "\r\nafter"));
    engine::InitDisplayParameters(ctx, u.Surface(), false);
    ctx.Display.DisplaySurface = &u.Surface();
    const ShownMessage cut = ShowMessage(window, ctx);
    const ShownMessage before = ShowMessage(window, ctx, kept);
    EXPECT_EQ(cut.place, before.place);
    EXPECT_EQ(cut.image, before.image);
}

}  // namespace
}  // namespace orv::shell
