// A hand on the mouse for bench/hand.sh: moves the pointer over the game's ramps in small
// steps, as a player looking for the next ramp does, and about every second rests on a ramp
// and clicks it. Prints "click I T" for each click, I the index of the clicked ramp in the
// list below and T the wall clock in nanoseconds since the epoch just after the click was
// sent. Uses only core Xlib: the pointer is warped for real, and the button events are sent
// to the game's window. With "click X Y" instead of the seconds it only clicks there once and
// prints "click -1 T".
// Usage: hand_driver WINDOW-ID SECONDS | hand_driver WINDOW-ID click X Y
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

namespace {

// Window pixels of the ramps clicked in turn: the middles of ramps in every row of the
// 800 by 600 window, whose grid starts at (137.5, 149.5) and has a pitch of 75.
struct Spot {
    int x;
    int y;
};
constexpr Spot kRamps[] = {{212, 149}, {437, 224}, {362, 299}, {587, 374}, {287, 449}, {512, 149}};
constexpr int kRampCount = sizeof(kRamps) / sizeof(kRamps[0]);

long long wallNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void warp(Display* display, Window window, int x, int y) {
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    XFlush(display);
}

void sendButton(Display* display, Window window, int type, int x, int y) {
    XEvent event{};
    event.xbutton.type = type;
    event.xbutton.display = display;
    event.xbutton.window = window;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.subwindow = None;
    event.xbutton.time = CurrentTime;
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.same_screen = True;
    event.xbutton.button = Button1;
    event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
    const long mask = type == ButtonPress ? ButtonPressMask : ButtonReleaseMask;
    XSendEvent(display, window, True, mask, &event);
    XFlush(display);
}

// Small steps from one point to another, about 4 pixels every 8 ms.
void glide(Display* display, Window window, Spot from, Spot to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const int steps = std::max(1, static_cast<int>(std::hypot(dx, dy) / 4.0));
    for (int i = 1; i <= steps; ++i) {
        warp(display, window, from.x + static_cast<int>(dx * i / steps),
             from.y + static_cast<int>(dy * i / steps));
        pause(8);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool once = argc == 5 && std::string(argv[2]) == "click";
    if (argc != 3 && !once) {
        std::fprintf(stderr, "usage: hand_driver WINDOW-ID SECONDS | WINDOW-ID click X Y\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "hand_driver: no display\n");
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    if (once) {
        const int x = std::atoi(argv[3]);
        const int y = std::atoi(argv[4]);
        warp(display, window, x, y);
        pause(50);
        sendButton(display, window, ButtonPress, x, y);
        pause(30);
        sendButton(display, window, ButtonRelease, x, y);
        std::printf("click -1 %lld\n", wallNanoseconds());
        XCloseDisplay(display);
        return 0;
    }
    const long long end = wallNanoseconds() + std::atoll(argv[2]) * 1000000000LL;
    Spot at{400, 80};
    warp(display, window, at.x, at.y);
    for (int n = 0; wallNanoseconds() < end; ++n) {
        const int index = n % kRampCount;
        const Spot ramp = kRamps[index];
        // A wander across the field on the way, over other ramps.
        const Spot aside{800 - ramp.x, ramp.y > 300 ? ramp.y - 150 : ramp.y + 150};
        glide(display, window, at, aside);
        glide(display, window, aside, ramp);
        at = ramp;
        pause(100);
        sendButton(display, window, ButtonPress, ramp.x, ramp.y);
        pause(30);
        sendButton(display, window, ButtonRelease, ramp.x, ramp.y);
        std::printf("click %d %lld\n", index, wallNanoseconds());
        std::fflush(stdout);
        // Resting on the ramp until the switch has surely shown, then on.
        pause(150);
    }
    XCloseDisplay(display);
    return 0;
}
