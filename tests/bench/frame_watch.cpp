// Watches a program's first frames from outside: starts it, listens for X
// damage on the root window (no polling, no CPU while nothing is drawn) and
// copies the program's large top-level window on every change. Once the
// window has shown content and then stayed the same page (a caret, toast or
// small animation aside) for quiet-ms, or after limit-ms, it ends the program and
// prints when the window was mapped, when its first non-blank frame appeared
// and from when on it showed the final frame. Milliseconds from the start,
// which is also printed on the monotonic clock to place other records.
//   frame_watch <quiet-ms> <limit-ms> <program> [args...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Frames are kept at a quarter of the resolution: enough to tell pages
// apart, small enough for the loading screen's animation.
constexpr int sample_step = 4;
// A caret, a toast or a page's decorative animation changes less than this
// share of pixels; another page changes far more.
constexpr double settled_share = 0.05;

struct Frame {
    double ms;
    std::vector<unsigned long> pixels;
};

struct Watched {
    Window id = 0;
    int width = 0;
    int height = 0;
};

double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

pid_t launch(char** argv) {
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        std::perror("exec");
        _exit(127);
    }
    return pid;
}

std::optional<std::vector<unsigned long>> capture(Display* display, const Watched& window) {
    int x = 0;
    int y = 0;
    Window child;
    if (!XTranslateCoordinates(display, window.id, DefaultRootWindow(display), 0, 0, &x, &y, &child)) return std::nullopt;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(window.width),
                              static_cast<unsigned>(window.height), AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    std::vector<unsigned long> pixels;
    for (int row = 0; row < window.height; row += sample_step)
        for (int column = 0; column < window.width; column += sample_step) pixels.push_back(XGetPixel(image, column, row));
    XDestroyImage(image);
    return pixels;
}

bool blank(const std::vector<unsigned long>& pixels) {
    for (unsigned long pixel : pixels)
        if (pixel != pixels.front()) return false;
    return true;
}

double changed_share(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
    if (a.size() != b.size()) return 1;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.size(); ++i) changed += a[i] != b[i];
    return static_cast<double>(changed) / static_cast<double>(a.size());
}

void report(Clock::time_point start, double mapped, const std::vector<Frame>& frames) {
    double first_content = -1;
    for (const Frame& frame : frames)
        if (!blank(frame.pixels)) {
            first_content = frame.ms;
            break;
        }
    double settled = -1;
    if (!frames.empty()) {
        std::size_t first = frames.size() - 1;
        while (first > 0 && changed_share(frames[first - 1].pixels, frames.back().pixels) < settled_share) --first;
        if (!blank(frames[first].pixels)) settled = frames[first].ms;
    }
    const double clock_start = std::chrono::duration<double, std::milli>(start.time_since_epoch()).count();
    std::printf("{\"clock_start\":%.3f,\"mapped\":%.1f,\"first_content\":%.1f,\"settled\":%.1f,\"frames\":%zu}\n", clock_start, mapped,
                first_content, settled, frames.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: frame_watch <quiet-ms> <limit-ms> <program> [args...]\n");
        return 2;
    }
    const double quiet_ms = std::atof(argv[1]);
    const double limit_ms = std::atof(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    int damage_event = 0;
    int damage_error = 0;
    if (!display || !XDamageQueryExtension(display, &damage_event, &damage_error)) {
        std::fprintf(stderr, "no X display with the DAMAGE extension\n");
        return 2;
    }
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    Damage damage = XDamageCreate(display, root, XDamageReportNonEmpty);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t program = launch(argv + 3);
    Watched window;
    double mapped = -1;
    std::vector<Frame> frames;
    double last_change = -1;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (since(start) < limit_ms && (last_change < 0 || since(start) - last_change < quiet_ms)) {
        if (!XPending(display)) poll(&connection, 1, 50);
        bool damaged = false;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) {
                XWindowAttributes attributes;
                // The tray's fallback icon and notification pop-ups are small.
                if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width >= 600 && attributes.height >= 400) {
                    window = Watched{event.xmap.window, attributes.width, attributes.height};
                    if (mapped < 0) mapped = since(start);
                }
            } else if (event.type == damage_event + XDamageNotify) {
                damaged = true;
            }
        }
        if (!damaged) continue;
        XDamageSubtract(display, damage, None, None);
        if (!window.id) continue;
        const double ms = since(start);
        auto pixels = capture(display, window);
        if (!pixels || (!frames.empty() && *pixels == frames.back().pixels)) continue;
        if (!blank(*pixels) && (frames.empty() || changed_share(frames.back().pixels, *pixels) >= settled_share)) last_change = ms;
        frames.push_back(Frame{ms, std::move(*pixels)});
    }
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
    report(start, mapped, frames);
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
}
