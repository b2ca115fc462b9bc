// A development tool: runs a seeded universe (or the preview of one galaxy type or composite)
// headless on a framebuffer for a number of frames, writes the last frame as a PNG and prints the
// frames per second. Settings come from factory set 0, or from a template file, with single
// universe values overridden on the command line.
//
//   render_universe [--width W] [--height H] [--frames N] [--skip K] [--seed S] [--template FILE]
//                   [--set Universe_Name=value]... [--type T | --composite C] --out FILE.png
//
// --skip K leaves the first K frames out of the frames per second, which then measure the tour's
// frames alone, past the universe's creation (some 300 frames), as bench/window_bench measures the
// window's.
// --type T previews galaxy type T (0..49) alone, --composite C composite C (0..15), as the
// properties window's previews show them.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/galaxy_preview.h"
#include "engine/universe_run.h"
#include "tests/support/headless_universe.h"
#include "tests/support/png_writer.h"

namespace {

struct Options {
    std::int32_t width = 1280;
    std::int32_t height = 720;
    int frames = 400;
    int skip = 0;
    std::uint64_t seed = 1;
    std::string templateFile;
    std::vector<std::pair<std::string, std::string>> values;
    int type = -1;
    int composite = -1;
    std::string out;
};

int Usage() {
    std::fprintf(
        stderr,
        "usage: render_universe [--width W] [--height H] [--frames N] [--skip K] [--seed S] [--template "
        "FILE]\n"
        "                       [--set Universe_Name=value]... [--type T | --composite C] --out FILE.png\n");
    return 2;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (arg == "--width") {
            o.width = std::atoi(value.c_str());
        } else if (arg == "--height") {
            o.height = std::atoi(value.c_str());
        } else if (arg == "--frames") {
            o.frames = std::atoi(value.c_str());
        } else if (arg == "--skip") {
            o.skip = std::atoi(value.c_str());
        } else if (arg == "--seed") {
            o.seed = std::strtoull(value.c_str(), nullptr, 10);
        } else if (arg == "--template") {
            o.templateFile = value;
        } else if (arg == "--set") {
            const auto eq = value.find('=');
            if (eq == std::string::npos) return false;
            o.values.emplace_back(value.substr(0, eq), value.substr(eq + 1));
        } else if (arg == "--type") {
            o.type = std::atoi(value.c_str());
        } else if (arg == "--composite") {
            o.composite = std::atoi(value.c_str());
        } else if (arg == "--out") {
            o.out = value;
        } else {
            return false;
        }
    }
    return !o.out.empty() && o.width > 0 && o.height > 0 && o.frames > 0 && o.skip >= 0 && o.skip < o.frames;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orv;
    Options o;
    if (!Parse(argc, argv, o)) return Usage();

    test_support::HeadlessUniverse u(o.width, o.height, o.seed);
    if (o.templateFile.empty()) {
        u.StoreFactorySet0();
    } else if (!u.StoreTemplate(o.templateFile)) {
        std::fprintf(stderr, "render_universe: cannot use template %s\n", o.templateFile.c_str());
        return 1;
    }
    for (const auto& [name, value] : o.values) u.SetUniverseValue(name, value);
    u.LoadForRun();

    auto start = std::chrono::steady_clock::now();
    if (o.skip > 0)
        u.Host().OnPump([&](int pump) {
            if (pump == o.skip) start = std::chrono::steady_clock::now();
        });
    if (o.type >= 0 || o.composite >= 0) {
        const bool composite = o.composite >= 0;
        const engine::UniverseSettings& s = u.Context().Universe;
        engine::RunGalaxyPreview(u.Context(),
                                 {.Index = static_cast<settings::Integer>(composite ? o.composite : o.type),
                                  .Mode = 1,
                                  .FrameLimit = static_cast<settings::Integer>(o.frames),
                                  .StarBase = s.Stars,
                                  .Trail = s.STrail,
                                  .Composite = composite});
    } else {
        u.StopAfterFrames(o.frames);
        engine::RunUniverse(u.Context());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (!test_support::WritePng(o.out, u.Surface())) {
        std::fprintf(stderr, "render_universe: cannot write %s\n", o.out.c_str());
        return 1;
    }
    const int timed = o.frames - o.skip;
    std::printf("%d frames in %.3f s: %.1f frames per second; %d pixels lit; %s\n", timed, seconds,
                seconds > 0 ? timed / seconds : 0.0, u.LitPixels(), o.out.c_str());
    return 0;
}
