// Engine benchmarks on a 1920 x 1080 framebuffer, factory set 0, a fixed seed and no frame delay.
// Each benchmark but one sets up a universe after its creation and then times the work of one
// frame; `BM_ImageStores` times bare pixel stores instead, the machine's side of the star step.

#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/star_frame.h"
#include "engine/star_recycling.h"
#include "engine/type_advance.h"
#include "engine/universe_creation.h"
#include "engine/universe_run.h"
#include "tests/support/headless_universe.h"

namespace orv::engine {
namespace {

using test_support::HeadlessUniverse;

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;
constexpr std::uint64_t kSeed = 20261214;

// Factory set 0 with the given universe values, every type changed by `tweak`, after a short
// creation: every star a galaxy star, the camera at the fixed view.
struct BenchUniverse {
    BenchUniverse(std::initializer_list<std::pair<const char*, int>> values,
                  const std::function<void(settings::GalaxyType&)>& tweak = {})
        : u(kWidth, kHeight, kSeed) {
        u.StoreFactorySet0();
        u.SetUniverseValue("Universe_ESteps", "10");
        u.SetUniverseValue("Universe_AmStar", "0");
        for (const auto& [name, value] : values) u.SetUniverseValue(name, std::to_string(value));
        u.LoadForRun();
        if (tweak)
            for (int t = 0; t < settings::kUserGalaxyTypes; ++t) tweak(u.Tables().GalaxyTypes[t]);
        EngineContext& ctx = u.Context();
        run = BeginUniverseRun(ctx);
        run->ProfileType = 0;
        run->ExpandScale = ctx.Universe.Expand;
        RunUniverseCreation(ctx, *run);
        run->CameraZ = -ctx.Universe.DstCen;
    }

    // One frame step with the camera held still, as the tour's fixed view.
    void Frame() {
        for (std::size_t g = 0; g < run->GalaxyX.size(); ++g) {
            run->GalaxyViewX[g] = run->GalaxyX[g] - run->CameraX;
            run->GalaxyViewY[g] = run->GalaxyY[g] - run->CameraY;
            run->GalaxyViewZ[g] = run->GalaxyZ[g] - run->CameraZ;
        }
        AdvanceTypeRotations(u.Tables());
        AnimateStarFrame(u.Context(), *run, {0, 0, 3, 0.5f, true, 0});
    }

    HeadlessUniverse u;
    std::unique_ptr<RunState> run;
};

void NoEvents(settings::GalaxyType& t) {
    t.NewFrames = 0;
    t.NovaFreq = 0;
    t.PulsarFreq = 0;
    t.CometFreq = 0;
}

// Time per star and frame, shown with an SI prefix ("9.5n" is 9.5 ns).
void ReportPerStar(benchmark::State& state, int stars) {
    state.counters["per_star"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * stars,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The plain frame step: 30,000 stars in 100 galaxies, no trail, no events.
void BM_PlainFrameStep(benchmark::State& state) {
    BenchUniverse b({{"Universe_Stars", 30000}, {"Universe_Galaxy", 100}, {"Universe_STrail", 1}}, NoEvents);
    for (auto _ : state) b.Frame();
    ReportPerStar(state, 30000);
}
BENCHMARK(BM_PlainFrameStep)->Unit(benchmark::kMicrosecond);

// The plain frame step as a window runs it at its default frame delay: 5,300 stars in 12 galaxies
// on a framebuffer in screen mode, every cache emptied between frames (a frame follows a 40 ms
// sleep, in which the star arrays and the frame leave the caches). The emptying is not timed.
void BM_PlainFrameStepCold(benchmark::State& state) {
    BenchUniverse b({{"Universe_Stars", 5300}, {"Universe_Galaxy", 12}, {"Universe_STrail", 1}}, NoEvents);
    b.u.Surface().SetScreenMode(true);
    std::vector<std::uint64_t> flood(std::size_t{64} << 20 >> 3);  // 64 MB, above any cache here
    std::uint64_t sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::uint64_t& word : flood) word += ++sum;
        state.ResumeTiming();
        b.Frame();
    }
    benchmark::DoNotOptimize(sum);
    ReportPerStar(state, 5300);
}
BENCHMARK(BM_PlainFrameStepCold)->Unit(benchmark::kMicrosecond);

// The frame delay's sleep between two frames, not timed.
void SleepUntimed(benchmark::State& state) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    state.ResumeTiming();
}

// The same frame step after the frame delay's sleep itself (40 ms, not timed): what the caches and
// the address translations hold after a real wait, which no flood of the caches reproduces.
void BM_PlainFrameStepAfterSleep(benchmark::State& state) {
    BenchUniverse b({{"Universe_Stars", 5300}, {"Universe_Galaxy", 12}, {"Universe_STrail", 1}}, NoEvents);
    b.u.Surface().SetScreenMode(true);
    for (auto _ : state) {
        SleepUntimed(state);
        b.Frame();
    }
    ReportPerStar(state, 5300);
}
// A fixed count: the untimed sleeps would otherwise run the timed minimum many times over.
BENCHMARK(BM_PlainFrameStepAfterSleep)->Iterations(100)->Unit(benchmark::kMicrosecond);

// What scattered pixel stores cost on this machine, apart from the engine: 5,300 stores to random
// places of a 1920 x 1080 image a batch, after a 40 ms sleep (range 1 = 1) or not (0). The image
// (range 0) lies in System V shared memory as the window's does (0), in private memory on 4 KB
// pages (1), or in private memory offered 2 MB pages (2). After a sleep, the difference between 1
// and 2 is the cost of the pages' address translations, which the window's star step meets once
// per page a frame.
void BM_ImageStores(benchmark::State& state) {
    constexpr std::size_t kBytes = std::size_t{kWidth} * kHeight * 4;
    constexpr std::size_t kHuge = std::size_t{2} << 20;
    constexpr std::size_t kRounded = (kBytes + kHuge - 1) / kHuge * kHuge;
    const auto memory = state.range(0);
    void* image = nullptr;
    if (memory == 0) {
        const int id = shmget(IPC_PRIVATE, kBytes, IPC_CREAT | 0600);
        image = id >= 0 ? shmat(id, nullptr, 0) : reinterpret_cast<void*>(-1);
        if (id >= 0) shmctl(id, IPC_RMID, nullptr);
        if (image == reinterpret_cast<void*>(-1)) {
            state.SkipWithError("no shared memory");
            return;
        }
    } else {
        image = std::aligned_alloc(kHuge, kRounded);
        if (image == nullptr) {
            state.SkipWithError("no memory");
            return;
        }
        madvise(image, kRounded, memory == 2 ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
    }
    auto* pixels = static_cast<std::uint32_t*>(image);
    std::fill_n(pixels, kBytes / 4, 0u);
    std::mt19937 pick(kSeed);
    std::vector<std::uint32_t> places(5300);
    for (std::uint32_t& p : places) p = pick() % (kBytes / 4);
    for (auto _ : state) {
        if (state.range(1) != 0) SleepUntimed(state);
        for (const std::uint32_t p : places) pixels[p] = p;
        benchmark::ClobberMemory();
    }
    ReportPerStar(state, 5300);
    if (memory == 0)
        shmdt(image);
    else
        std::free(image);
}
BENCHMARK(BM_ImageStores)
    ->ArgNames({"memory", "sleep"})
    ->ArgsProduct({{0, 1, 2}, {0}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImageStores)
    ->ArgNames({"memory", "sleep"})
    ->ArgsProduct({{0, 1, 2}, {1}})
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);

// Trails: stars x trail length 30,000 and 29,700 slots.
void BM_TrailFrameStep(benchmark::State& state) {
    const int stars = static_cast<int>(state.range(0));
    const int trail = static_cast<int>(state.range(1));
    BenchUniverse b({{"Universe_Stars", stars}, {"Universe_Galaxy", 100}, {"Universe_STrail", trail}},
                    NoEvents);
    for (auto _ : state) b.Frame();
    ReportPerStar(state, stars);
}
BENCHMARK(BM_TrailFrameStep)->Args({3000, 10})->Args({300, 99})->Unit(benchmark::kMicrosecond);

// Every star in an event for good: each star is reborn into one now, and every rebirth after that
// (at the event's end or by retirement) starts another.
void SaturatedEvents(benchmark::State& state, const std::function<void(settings::GalaxyType&)>& tweak) {
    BenchUniverse b({{"Universe_Stars", 30000}, {"Universe_Galaxy", 100}, {"Universe_STrail", 1}}, tweak);
    for (std::size_t i = 0; i < b.run->StarX.size(); ++i)
        RecycleStar(b.u.Context(), *b.run, static_cast<Long>(i), 0);
    for (int warm = 0; warm < 5; ++warm) b.Frame();
    for (auto _ : state) b.Frame();
    ReportPerStar(state, 30000);
}

void BM_AllPulsarsFrameStep(benchmark::State& state) {
    SaturatedEvents(state, [](settings::GalaxyType& t) {
        NoEvents(t);
        t.PulsarFreq = 10000;
    });
}
BENCHMARK(BM_AllPulsarsFrameStep)->Unit(benchmark::kMillisecond);

void BM_AllNovasFrameStep(benchmark::State& state) {
    SaturatedEvents(state, [](settings::GalaxyType& t) {
        NoEvents(t);
        t.NovaFreq = 10000;
    });
}
BENCHMARK(BM_AllNovasFrameStep)->Unit(benchmark::kMillisecond);

// One gravity frame between 999 galaxies: 997,002 ordered pairs.
void BM_GravityFrame(benchmark::State& state) {
    BenchUniverse b({{"Universe_Stars", 10},
                     {"Universe_Galaxy", 999},
                     {"Universe_GravForce", 10},
                     {"Universe_GravFrame", 1}});
    for (auto _ : state) ApplyGravity(b.u.Context().Universe, *b.run);
}
BENCHMARK(BM_GravityFrame)->Unit(benchmark::kMillisecond);

// Whole tour frames of the universe run at the largest settings: 30,000 stars in 999 galaxies,
// 3,000 ambient stars, the factory comets (no gravity), the touring camera. Each iteration runs the
// universe through its creation and times the tour frames that follow, from one frame wait to the
// next.
void BM_FullTourFrame(benchmark::State& state) {
    constexpr int kCreation = 10;
    constexpr int kTourFrames = 60;
    for (auto _ : state) {
        HeadlessUniverse u(kWidth, kHeight, kSeed);
        u.StoreFactorySet0();
        for (const auto& [name, value] : {std::pair{"Universe_Stars", 30000},
                                          {"Universe_Galaxy", 999},
                                          {"Universe_AmStar", 3000},
                                          {"Universe_ESteps", kCreation},
                                          {"Universe_GSteps", 10},
                                          {"Universe_GravForce", 0}})
            u.SetUniverseValue(name, std::to_string(value));
        u.LoadForRun();
        using Clock = std::chrono::steady_clock;
        Clock::time_point first;
        double seconds = 0;
        u.Host().OnPump([&](int pump) {
            if (pump == kCreation) first = Clock::now();
            if (pump == kCreation + kTourFrames)
                seconds = std::chrono::duration<double>(Clock::now() - first).count();
        });
        u.StopAfterFrames(kCreation + kTourFrames);
        RunUniverse(u.Context());
        state.SetIterationTime(seconds / kTourFrames);
    }
}
BENCHMARK(BM_FullTourFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv::engine

BENCHMARK_MAIN();
