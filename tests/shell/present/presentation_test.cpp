// What a window shows after each frame, sent area by area, against the same seeded frame drawn
// headless on the engine's own framebuffer: pixel for pixel the same, with a child widget kept on
// top of the frame. Built twice: on the offscreen
// platform, where the toolkit paints the changed areas, and with ORV_PRESENT_ON_X11 on an X server,
// where they go straight to the window; there the window's pixels are read back from the server.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <map>
#include <vector>

#include "engine/universe_run.h"
#include "shell/framebuffer_view.h"
#include "tests/support/headless_universe.h"

namespace orv::shell {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr std::uint64_t kSeed = 4242;

QApplication& app() {
#ifdef ORV_PRESENT_ON_X11
    qputenv("QT_QPA_PLATFORM", "xcb");
#endif
    static int argc = 1;
    static char name[] = "shell_present_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

void Prepare(test_support::HeadlessUniverse& u, int trail) {
    u.StoreFactorySet0();
    u.SetUniverseValue("Universe_ESteps", "20");
    u.SetUniverseValue("Universe_STrail", std::to_string(trail));
    u.LoadForRun();
}

// The window's pixels as its backing store holds them: only what the presents sent.
QImage Shown(const FramebufferView& view) {
    return view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// A child over part of the frame, as the message box lies over it: it must stay on top.
class Cover final : public QWidget {
public:
    using QWidget::QWidget;
    static constexpr QRgb kColour = 0x123456;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor::fromRgb(kColour)); }
};
const QRect kCovered(100, 60, 80, 40);

class PresentationTest : public ::testing::TestWithParam<int> {};

TEST_P(PresentationTest, SeededFramesShowExactlyTheEnginesFramebuffer) {
    app();
    const int trail = GetParam();
    const std::vector<int> checks = {1, 12, 40, 90};
    const int frames = checks.back();

    // The frames as the engine draws them on its own framebuffer, in the screen's channel order.
    std::map<int, std::vector<engine::Colour>> expected;
    {
        test_support::HeadlessUniverse u(kWidth, kHeight, kSeed);
        Prepare(u, trail);
        u.Host().OnPump([&](int pump) {
            if (std::find(checks.begin(), checks.end(), pump) == checks.end()) return;
            std::vector<engine::Colour>& frame = expected[pump];
            for (engine::Colour c : u.Surface().Pixels())
                frame.push_back(engine::Framebuffer::ToScreenOrder(c));
        });
        u.StopAfterFrames(frames);
        engine::RunUniverse(u.Context());
    }

    // The same run drawn into a window, presented at every pump.
    FramebufferView view;
    view.setGeometry(0, 0, kWidth, kHeight);
    auto* cover = new Cover(&view);
    cover->setGeometry(kCovered);
    view.show();
    // The run below handles no events, and the toolkit paints nothing into a window that is not
    // exposed yet: wait for the exposure (long on a busy machine), then paint the window and its
    // child whole.
    const auto exposed = [&] { return view.windowHandle() && view.windowHandle()->isExposed(); };
    QElapsedTimer waited;
    waited.start();
    while (!exposed() && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    ASSERT_TRUE(exposed());
    view.repaint();
    QCoreApplication::processEvents();
    ASSERT_EQ(view.Surface().Width(), kWidth);
    test_support::HeadlessUniverse u(kWidth, kHeight, kSeed);
    Prepare(u, trail);
    u.Context().Display.SurfaceDC = &view.Surface();
    u.Context().Display.DisplaySurface = &view.Surface();
    int checked = 0;
    u.Host().OnPump([&](int pump) {
        view.Present();
        if (std::find(checks.begin(), checks.end(), pump) == checks.end()) return;
        const QImage shown = Shown(view);
        ASSERT_EQ(shown.width(), kWidth);
        const std::vector<engine::Colour>& want = expected[pump];
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                wrong += (shown.pixel(x, y) & 0xFFFFFFu) !=
                         (kCovered.contains(x, y) ? Cover::kColour
                                                  : want[static_cast<std::size_t>(y * kWidth + x)]);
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

INSTANTIATE_TEST_SUITE_P(SinglePixelAndTrails, PresentationTest, ::testing::Values(1, 6));

}  // namespace
}  // namespace orv::shell
