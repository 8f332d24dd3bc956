// Times one run of a windowed program from outside, on the X server it is pointed at:
// exec to its main window mapped, to the first painted frame, its resident memory and mapped
// libraries 1.5 s after mapping, and its close (a quit key or the window manager's close) to exit.
//
//   startup_probe <width> <height> <close> -- program args...
//   close: "wm"                  ask the window manager to close the window (WM_DELETE_WINDOW)
//          "click:X,Y:key:NAME"  click at X,Y in the window, wait for the question, press NAME
// Prints one line: map_ms=.. paint_ms=.. rss_kib=.. libs=.. close_ms=..
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

[[noreturn]] void die(const char* what)
{
    std::fprintf(stderr, "startup_probe: %s\n", what);
    std::exit(2);
}

// The program's own window inside the frame the window manager mapped: the one that carries
// WM_STATE, which the window manager puts on every client it manages. 0 until it is there.
Window findClient(Display* dpy, Window w, Atom wmState)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, wmState, 0, 0, False, AnyPropertyType, &type, &format, &items, &after,
                           &data) == Success && data)
        XFree(data);
    if (type != None)
        return w;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &n))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i)
        found = findClient(dpy, children[i], wmState);
    if (children)
        XFree(children);
    return found;
}

// True once the window shows anything but black: the root is black (Xvfb -br) and so is an
// unpainted window.
bool painted(Display* dpy, Window client, int width, int height)
{
    // Read from the root: what the screen shows there, whatever window the pixels belong to.
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(dpy, client, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), x, y, unsigned(width), unsigned(height), AllPlanes,
                            ZPixmap);
    if (!img)
        return false;
    bool any = false;
    for (int y = 0; y < height && !any; y += 3)
        for (int x = 0; x < width && !any; x += 3)
            any = (XGetPixel(img, x, y) & 0xffffff) != 0;
    XDestroyImage(img);
    return any;
}

long residentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

int mappedLibraries(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> libs;
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
            libs.insert(line.substr(slash));
    }
    return int(libs.size());
}

void sleepUntil(double t)
{
    const double left = t - nowMs();
    if (left > 0)
        usleep(useconds_t(left * 1000));
}

// Waits for the next top-level map (a frame the window manager maps) until the deadline.
Window nextMap(Display* dpy, double deadline)
{
    while (nowMs() < deadline) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == MapNotify && ev.xmap.event == DefaultRootWindow(dpy) && !ev.xmap.override_redirect)
                return ev.xmap.window;
        }
        usleep(200);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6 || std::strcmp(argv[4], "--") != 0)
        die("usage: startup_probe <width> <height> <close> -- program args...");
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const std::string close = argv[3];

    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        die("no X display");
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double t0 = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[5], argv + 5);
        _exit(127);
    }
    if (pid < 0)
        die("fork failed");

    const Window frame = nextMap(dpy, t0 + 20000);
    const double tMap = nowMs();
    if (!frame) {
        kill(pid, SIGKILL);
        die("the window was never mapped");
    }
    const Atom wmState = XInternAtom(dpy, "WM_STATE", False);
    Window client = 0;
    while (!client && nowMs() < tMap + 5000)
        client = findClient(dpy, frame, wmState);
    XWindowAttributes attrs{};
    if (!client || !XGetWindowAttributes(dpy, client, &attrs) || attrs.width != width || attrs.height != height) {
        kill(pid, SIGKILL);
        die("no client window of the given size");
    }
    while (!painted(dpy, client, width, height) && nowMs() < tMap + 5000)
        usleep(200);
    const double tPaint = nowMs();

    sleepUntil(tMap + 1500);
    const long rss = residentKib(pid);
    const int libs = mappedLibraries(pid);

    double tClose = 0;
    if (close == "wm") {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = client;
        ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy, client, False, NoEventMask, &ev);
        XFlush(dpy);
        tClose = nowMs();
    } else {
        int x = 0, y = 0;
        char key[64] = {};
        if (std::sscanf(close.c_str(), "click:%d,%d:key:%63s", &x, &y, key) != 3)
            die("bad close argument");
        // Whatever comes up first (a splash) has gone by the time the player quits.
        sleepUntil(tMap + 4000);
        int rx = 0, ry = 0;
        Window child = 0;
        XTranslateCoordinates(dpy, client, root, x, y, &rx, &ry, &child);
        XTestFakeMotionEvent(dpy, -1, rx, ry, 0);
        XTestFakeButtonEvent(dpy, 1, True, 0);
        XTestFakeButtonEvent(dpy, 1, False, 0);
        XFlush(dpy);
        if (!nextMap(dpy, nowMs() + 5000)) {
            kill(pid, SIGKILL);
            die("no question came up");
        }
        usleep(300 * 1000); // the question has the focus and is drawn
        const KeyCode code = XKeysymToKeycode(dpy, XStringToKeysym(key));
        XTestFakeKeyEvent(dpy, code, True, 0);
        XTestFakeKeyEvent(dpy, code, False, 0);
        XFlush(dpy);
        tClose = nowMs();
    }
    int status = 0;
    const double deadline = tClose + 10000;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (nowMs() > deadline) {
            kill(pid, SIGKILL);
            die("the program did not end");
        }
        usleep(250);
    }
    const double tExit = nowMs();
    std::printf("map_ms=%.1f paint_ms=%.1f rss_kib=%ld libs=%d close_ms=%.1f\n", tMap - t0, tPaint - t0,
                rss, libs, tExit - tClose);
    XCloseDisplay(dpy);
    return 0;
}
