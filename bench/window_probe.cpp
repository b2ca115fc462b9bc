// A probe loaded into a program with LD_PRELOAD, for bench/window_vs_peer.sh: it counts the points a
// program sends with XDrawPoints or XFillRectangles and its frames (a pause of 2 ms or more between two sends
// starts a new frame), and notes how long after ORV_PROBE_T0 (nanoseconds of the real-time clock) the first
// frame went out: the first XDrawPoints call, the first raw shared-image put (Orrivane's present) or
// the first partial repaint of a Qt widget. It writes "frames points first_frame_ms" to the file
// named by ORV_PROBE_OUT, at most every 100 ms.

#include <dlfcn.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long long Now() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long long frames = 0;
long long points = 0;
long long last = 0;
long long written = 0;
double firstFrameMs = -1;

void Record(long long count) {
    const long long now = Now();
    const bool first = firstFrameMs < 0;
    if (first) {
        const char* t0 = std::getenv("ORV_PROBE_T0");
        firstFrameMs = t0 ? static_cast<double>(now - std::atoll(t0)) * 1e-6 : 0;
    }
    if (now - last >= 2000000) ++frames;
    last = now;
    points += count;
    if (!first && now - written < 100000000) return;
    written = now;
    if (const char* out = std::getenv("ORV_PROBE_OUT")) {
        if (FILE* f = std::fopen(out, "w")) {
            std::fprintf(f, "%lld %lld %.1f\n", frames, points, firstFrameMs);
            std::fclose(f);
        }
    }
}

}  // namespace

extern "C" int XDrawPoints(void* display, unsigned long drawable, void* gc, void* xpoints, int count,
                           int mode) {
    using Real = int (*)(void*, unsigned long, void*, void*, int, int);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "XDrawPoints"));
    Record(count);
    return real(display, drawable, gc, xpoints, count, mode);
}

// Some programs send their points as small rectangles on a large screen.
extern "C" int XFillRectangles(void* display, unsigned long drawable, void* gc, void* rects, int count) {
    using Real = int (*)(void*, unsigned long, void*, void*, int);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "XFillRectangles"));
    Record(count);
    return real(display, drawable, gc, rects, count);
}

// The same put made whole by the program and sent raw (Orrivane's present does so, keeping the
// extension's opcode): one put a frame, clipped to the frame's changed areas. The toolkit sends no
// raw puts, so the first one is the first frame.
extern "C" unsigned int xcb_send_request(xcb_connection_t* c, int flags, iovec* vector,
                                         const xcb_protocol_request_t* request) {
    using Real = unsigned int (*)(xcb_connection_t*, int, iovec*, const xcb_protocol_request_t*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "xcb_send_request"));
    constexpr std::uint8_t kShmPutImage = 3;
    if (firstFrameMs < 0 && (flags & XCB_REQUEST_RAW) && request && request->ext &&
        request->opcode == kShmPutImage && std::strcmp(request->ext->name, "MIT-SHM") == 0)
        Record(0);
    return real(c, flags, vector, request);
}

// QWidget::repaint(const QRegion&), which a window's present calls for areas the toolkit paints.
extern "C" void _ZN7QWidget7repaintERK7QRegion(void* widget, const void* region) {
    using Real = void (*)(void*, const void*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "_ZN7QWidget7repaintERK7QRegion"));
    Record(0);
    real(widget, region);
}
