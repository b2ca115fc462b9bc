// The whole window, measured: the real engine drawing factory set 0 into a full-screen window of the
// X display named by DISPLAY, through the same frame host and presentation as the saver. Prints the
// frames per second, the stars drawn per frame (galaxy and ambient stars, "Universe_Stars" plus
// "Universe_AmStar"), the lit pixels, and the processor time per star and frame of this program and,
// given its process id, of the X server, both read from /proc.
//
//   window_bench [--seconds S] [--delay MS] [--warmup FRAMES] [--stars N] [--xserver-pid PID]
//
// --delay sets the frame delay ("Adv_TimeDelay"; 40 by default, 0 for as fast as it goes). The
// measurement starts after --warmup frames (400 by default: the universe's creation takes 300) and
// lasts --seconds (10 by default). --stars sets "Universe_Stars" (5,000 by default).

#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/context.h"
#include "engine/random.h"
#include "platform/memory_store.h"
#include "settings/factory_galaxy_types.h"
#include "shell/framebuffer_view.h"
#include "shell/host_run.h"
#include "shell/qt_frame_host.h"
#include "shell/services.h"

namespace {

using namespace orv;

// Seconds of processor time a process has used so far, all its threads: the scheduler's count in
// /proc/PID/task/*/schedstat (nanoseconds on a processor). /proc/PID/stat counts whole clock ticks,
// too coarse for a few seconds of a light load.
double ProcessSeconds(const std::string& pid) {
    unsigned long long onProcessor = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + pid + "/task")) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long ns = 0;
        if (in >> ns) onProcessor += ns;
    }
    return static_cast<double>(onProcessor) * 1e-9;
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The Qt frame host with a count of the frames presented. Once a second the lit pixels are
// counted, and the time that takes is kept apart so that it can be taken out of the program's figure.
class CountingHost final : public engine::FrameHost {
public:
    CountingHost(shell::QtFrameHost& inner, shell::FramebufferView& view) : inner_(inner), view_(view) {}

    std::uint32_t TickCount() override { return inner_.TickCount(); }
    void WaitForEvents(std::int32_t ms) override { inner_.WaitForEvents(ms); }
    bool IsWindowAlive(std::uint32_t id) override { return inner_.IsWindowAlive(id); }
    void PumpMessages() override {
        inner_.PumpMessages();
        const auto shown = static_cast<long long>(view_.FramesShown());
        if (shown == frames) return;
        frames = shown;
        if (frames == warmup && onWarm) onWarm();
        // A count reads the whole frame, pushing the engine out of the caches: once a second.
        const auto now = std::chrono::steady_clock::now();
        if (counting && now - lastCount >= std::chrono::seconds(1)) {
            lastCount = now;
            const double start = ThreadSeconds();
            long long lit = 0;
            for (engine::Colour c : view_.Surface().Pixels()) lit += c != 0;
            litSum += lit;
            ++litSamples;
            sampling += ThreadSeconds() - start;
        }
    }

    long long frames = 0;
    long long warmup = 0;
    std::function<void()> onWarm;
    bool counting = false;
    long long litSum = 0;
    long long litSamples = 0;
    double sampling = 0;
    std::chrono::steady_clock::time_point lastCount;

private:
    shell::QtFrameHost& inner_;
    shell::FramebufferView& view_;
};

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    int delay = 40;
    long long warmup = 400;
    std::string xserver;
    std::string starCount;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view arg = argv[i];
        if (arg == "--seconds")
            seconds = std::atof(argv[i + 1]);
        else if (arg == "--delay")
            delay = std::atoi(argv[i + 1]);
        else if (arg == "--warmup")
            warmup = std::atoll(argv[i + 1]);
        else if (arg == "--stars")
            starCount = argv[i + 1];
        else if (arg == "--xserver-pid")
            xserver = argv[i + 1];
    }
    QApplication app(argc, argv);

    platform::MemoryStore store;
    settings::Registry registry(store);
    registry.RegWriteString("Advanced", "Adv_TimeDelay", std::to_string(delay));
    if (!starCount.empty()) registry.RegWriteString("Universe", "Universe_Stars", starCount);
    auto tables = std::make_unique<settings::SettingsTables>();
    auto factory = std::make_unique<settings::FactoryGalaxyTables>();
    settings::InitFactoryGalaxyTables(*factory);
    shell::ShellServices services = shell::DefaultShellServices();

    shell::FramebufferView view;
    view.setCursor(Qt::BlankCursor);
    view.ShowCoveringScreen();
    QCoreApplication::processEvents();

    shell::QtFrameHost qtHost;
    qtHost.SetPresenter(&view);
    CountingHost host(qtHost, view);
    engine::Random random;
    random.Seed(20261214);
    auto ctx = std::make_unique<engine::EngineContext>(host, random, registry, *tables);
    ctx->Shell.RunMode = 1;
    services.engine.BuildTrigTables(ctx->Trig);

    // The creation's frames first, then the measured span.
    const std::string self = std::to_string(getpid());
    double programStart = 0, serverStart = 0, samplingStart = 0;
    long long framesStart = 0;
    using Clock = std::chrono::steady_clock;
    Clock::time_point wallStart;
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [&] { ctx->Flags.StopFlag = true; });
    host.warmup = warmup;
    host.onWarm = [&] {
        host.counting = true;
        framesStart = host.frames;
        programStart = ProcessSeconds(self);
        serverStart = xserver.empty() ? 0 : ProcessSeconds(xserver);
        samplingStart = host.sampling;
        wallStart = Clock::now();
        stop.start(static_cast<int>(seconds * 1000));
    };
    shell::RunHostLoop(shell::HostKind::Saver, *ctx, services.engine, *factory, view.Surface(), nullptr);

    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    const double program = ProcessSeconds(self) - programStart - (host.sampling - samplingStart);
    const double server = xserver.empty() ? 0 : ProcessSeconds(xserver) - serverStart;
    const long long frames = host.frames - framesStart;
    const double lit = host.litSamples > 0 ? static_cast<double>(host.litSum) / host.litSamples : 0;
    const double stars = static_cast<double>(ctx->Universe.Stars) + ctx->Universe.AmStar;
    const double starFrames = stars * static_cast<double>(frames);
    std::printf(
        "frames %lld in %.2f s: %.1f frames per second; %.0f stars drawn per frame, %.0f pixels lit\n",
        frames, wall, frames / wall, stars, lit);
    if (starFrames > 0) {
        std::printf("program CPU %.3f s: %.0f ns per star and frame\n", program, program / starFrames * 1e9);
        if (!xserver.empty())
            std::printf("X server CPU %.3f s; program + X server %.0f ns per star and frame\n", server,
                        (program + server) / starFrames * 1e9);
    }
    return 0;
}
