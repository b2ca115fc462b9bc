// A development tool: how long the program takes from its start to its first drawn frame. It starts
// the program (the command line after "--") on the display in $DISPLAY, watches for the first window
// that gets mapped, and reads that window's pixels until one is not black. Each run prints the
// milliseconds to the mapped window and to the first lit pixel, and the processor time the program
// had used by then (every thread, from the scheduler's counts in /proc; on a busy machine a steadier
// figure than the time on the clock), then ends the program. The figures
// include the tool's polling (a frame read takes well under a millisecond on a small screen).
//
//   startup_probe [--runs N] -- /path/to/orrivane [arguments]
//
// Run it on a small private server (for example "Xvfb :7 -screen 0 640x480x24") with the
// program's store in a temporary folder, see bench/startup_time.sh.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool anyLit(xcb_connection_t* c, xcb_window_t w) {
    auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (!geometry) return false;
    const auto width = geometry->width;
    const auto height = geometry->height;
    std::free(geometry);
    auto* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, width, height, ~0u), nullptr);
    if (!image) return false;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
    const int count = xcb_get_image_data_length(image) / 4;
    const bool lit = std::any_of(pixels, pixels + count, [](std::uint32_t p) { return (p & 0xFFFFFF) != 0; });
    std::free(image);
    return lit;
}

// Milliseconds on a processor of every thread of a process so far.
double processorMs(pid_t pid) {
    unsigned long long ns = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long onProcessor = 0;
        if (in >> onProcessor) ns += onProcessor;
    }
    return static_cast<double>(ns) * 1e-6;
}

struct Start {
    double mapped = -1;     // milliseconds to the mapped window, negative on a timeout
    double drawn = -1;      // to the first lit pixel
    double processor = -1;  // the program's processor time by then
};

// One start.
Start measure(xcb_connection_t* c, std::vector<char*>& argv) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) std::free(e);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    double mapped = -1;
    double drawn = -1;
    xcb_window_t window = 0;
    while (msSince(start) < 5000 && drawn < 0) {
        if (!window) {
            xcb_generic_event_t* e = xcb_poll_for_event(c);
            if (!e) {
                usleep(100);
                continue;
            }
            if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY) {
                window = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
                mapped = msSince(start);
            }
            std::free(e);
            continue;
        }
        if (anyLit(c, window)) drawn = msSince(start);
    }
    const double processor = drawn >= 0 ? processorMs(pid) : -1;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return {mapped, drawn, processor};
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 10;
    int first = 1;
    for (; first < argc && std::string(argv[first]) != "--"; ++first)
        if (std::string(argv[first]) == "--runs" && first + 1 < argc) runs = std::atoi(argv[++first]);
    if (first + 1 >= argc) {
        std::fprintf(stderr, "usage: startup_probe [--runs N] -- /path/to/orrivane [arguments]\n");
        return 2;
    }
    std::vector<char*> program(argv + first + 1, argv + argc);
    program.push_back(nullptr);

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    std::vector<double> drawn;
    for (int i = 0; i < runs; ++i) {
        const Start s = measure(c, program);
        std::printf("run %d: window mapped %.1f ms, first lit pixel %.1f ms, processor %.1f ms\n", i + 1,
                    s.mapped, s.drawn, s.processor);
        if (s.drawn >= 0) drawn.push_back(s.drawn);
    }
    if (!drawn.empty()) {
        std::sort(drawn.begin(), drawn.end());
        std::printf("first lit pixel: best %.1f ms, median %.1f ms of %zu runs\n", drawn.front(),
                    drawn[drawn.size() / 2], drawn.size());
    }
    xcb_disconnect(c);
    return 0;
}
