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
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Room for a window's pixels that the server writes into: a segment the size of the screen.
class SharedPixels {
public:
    SharedPixels(xcb_connection_t* c, std::size_t bytes) : c_(c), bytes_(bytes) {
        auto* version = xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr);
        if (!version) return;
        std::free(version);
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0) return;
        void* memory = shmat(id, nullptr, 0);
        shmctl(id, IPC_RMID, nullptr);  // gone once both sides have let go
        if (memory == reinterpret_cast<void*>(-1)) return;
        std::fill_n(static_cast<char*>(memory), bytes, 0);  // touched now, not during a start
        segment_ = xcb_generate_id(c);
        if (auto* error = xcb_request_check(c, xcb_shm_attach_checked(c, segment_, id, 0))) {
            std::free(error);
            shmdt(memory);
            return;
        }
        memory_ = static_cast<const std::uint32_t*>(memory);
    }
    ~SharedPixels() {
        if (!memory_) return;
        xcb_shm_detach(c_, segment_);
        xcb_flush(c_);
        shmdt(memory_);
    }
    SharedPixels(const SharedPixels&) = delete;
    SharedPixels& operator=(const SharedPixels&) = delete;

    // Whether any pixel of the window's top left `width` x `height` is not black; nothing when the
    // server could not read them into the segment.
    std::optional<bool> AnyLit(xcb_window_t w, std::uint16_t width, std::uint16_t height) const {
        if (!memory_ || std::size_t{width} * height * 4 > bytes_) return std::nullopt;
        auto* reply = xcb_shm_get_image_reply(
            c_, xcb_shm_get_image(c_, w, 0, 0, width, height, ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment_, 0),
            nullptr);
        if (!reply) return std::nullopt;
        const std::size_t count = reply->size / 4;
        std::free(reply);
        return std::any_of(memory_, memory_ + count, [](std::uint32_t p) { return (p & 0xFFFFFF) != 0; });
    }

private:
    xcb_connection_t* c_;
    std::size_t bytes_;
    xcb_shm_seg_t segment_ = 0;
    const std::uint32_t* memory_ = nullptr;
};

bool anyLit(xcb_connection_t* c, xcb_window_t w, const SharedPixels& shared) {
    auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (!geometry) return false;
    const auto width = geometry->width;
    const auto height = geometry->height;
    std::free(geometry);
    if (const auto lit = shared.AnyLit(w, width, height)) return *lit;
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
Start measure(xcb_connection_t* c, const SharedPixels& shared, std::vector<char*>& argv) {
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
        if (anyLit(c, window, shared)) drawn = msSince(start);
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
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t root = screen->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    std::vector<double> drawn;
    {
        const SharedPixels shared(c, std::size_t{screen->width_in_pixels} * screen->height_in_pixels * 4);
        for (int i = 0; i < runs; ++i) {
            const Start s = measure(c, shared, program);
            std::printf("run %d: window mapped %.1f ms, first lit pixel %.1f ms, processor %.1f ms\n", i + 1,
                        s.mapped, s.drawn, s.processor);
            if (s.drawn >= 0) drawn.push_back(s.drawn);
        }
    }
    if (!drawn.empty()) {
        std::sort(drawn.begin(), drawn.end());
        std::printf("first lit pixel: best %.1f ms, median %.1f ms of %zu runs\n", drawn.front(),
                    drawn[drawn.size() / 2], drawn.size());
    }
    xcb_disconnect(c);
    return 0;
}
