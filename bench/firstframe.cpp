// Starts a program and watches it from outside, as the X server sees it: the
// time from launch until its window is mapped and first painted, the peak
// resident memory it reached shortly after, and optionally the CPU its window
// costs at rest. A window counts as painted when the server reports the first
// damage to it after it was mapped, that is the first frame a user could see.
//
// Usage: firstframe [--settle SECONDS] [--rest SECONDS] PROGRAM [ARGUMENTS...]
// Prints one line: first_frame_ms=... peak_kb=... [rest_cpu_percent=...]

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto FrameTimeout = 30s;

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "firstframe: %s\n", message.c_str());
    std::exit(1);
}

// VmHWM: the most resident memory the process has held so far.
long peakResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    fail("no peak memory for process " + std::to_string(pid));
}

// The time on a CPU of all the process's threads, in nanoseconds.
long long cpuNanoseconds(pid_t pid)
{
    long long total = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto &task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long onCpu = 0;
        if (schedstat >> onCpu)
            total += onCpu;
    }
    return total;
}

int damageRequest = 0;

// A window can go before it is watched, and an input-only window, such as
// Wine makes beside every window it shows, cannot be: neither ends the watch.
int ignoreUnwatchable(Display *display, XErrorEvent *error)
{
    if (error->request_code == damageRequest)
        return 0;
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    fail(std::string("X error: ") + text);
}

pid_t launch(char **argv)
{
    const pid_t pid = fork();
    if (pid < 0)
        fail("cannot fork");
    if (pid == 0) {
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return pid;
}

// Waits for the first top-level window to be mapped and then damaged, and
// returns when that happened.
Clock::time_point waitForFirstFrame(Display *display, int damageEvent, pid_t pid)
{
    std::set<Window> watched;
    std::set<Window> mapped;
    const Clock::time_point deadline = Clock::now() + FrameTimeout;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify) {
                // Watched before it can be mapped, so that no paint is missed.
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
                watched.insert(event.xcreatewindow.window);
            } else if (event.type == MapNotify && watched.contains(event.xmap.window)) {
                mapped.insert(event.xmap.window);
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
                if (mapped.contains(damage.drawable))
                    return Clock::now();
            }
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            fail("the program ended before it showed a window");
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms)
            fail("no window was painted within the time allowed");
        poll(&connection, 1, int(std::min(left, 100ms).count()));
    }
}

} // namespace

int main(int argc, char **argv)
{
    double settleSeconds = 1;
    double restSeconds = 0;
    int first = 1;
    for (; first + 1 < argc && argv[first][0] == '-'; first += 2) {
        if (std::strcmp(argv[first], "--settle") == 0)
            settleSeconds = std::atof(argv[first + 1]);
        else if (std::strcmp(argv[first], "--rest") == 0)
            restSeconds = std::atof(argv[first + 1]);
        else
            fail(std::string("unknown option ") + argv[first]);
    }
    if (first >= argc)
        fail("usage: firstframe [--settle SECONDS] [--rest SECONDS] PROGRAM [ARGUMENTS...]");

    Display *display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display");
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        fail("the X server has no damage extension");
    int firstEvent = 0;
    int firstError = 0;
    XQueryExtension(display, "DAMAGE", &damageRequest, &firstEvent, &firstError);
    XSetErrorHandler(ignoreUnwatchable);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point launched = Clock::now();
    const pid_t pid = launch(argv + first);
    const Clock::time_point painted = waitForFirstFrame(display, damageEvent, pid);

    std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds));
    const long peakKb = peakResidentKb(pid);
    std::printf("first_frame_ms=%.2f peak_kb=%ld",
                std::chrono::duration<double, std::milli>(painted - launched).count(), peakKb);
    if (restSeconds > 0) {
        const long long before = cpuNanoseconds(pid);
        const Clock::time_point from = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(restSeconds));
        const long long used = cpuNanoseconds(pid) - before;
        const double elapsed = std::chrono::duration<double, std::nano>(Clock::now() - from).count();
        std::printf(" rest_cpu_percent=%.3f", 100.0 * double(used) / elapsed);
    }
    std::printf("\n");

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return 0;
}
