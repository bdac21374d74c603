#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/window_system.h"

// A window system that only keeps what it was asked, and a clock that moves only when told or
// when someone sleeps on it. Nothing here ends the process, touches a window or waits.
class FakeWindowSystem : public WindowSystem {
public:
    void exitProcess(int code) override { exitCodes.push_back(code); }
    int modifiers() override { return heldModifiers; }
    void postRedisplay() override { ++redisplays; }

    WindowPlace currentPlace() override {
        placeRequests.emplace_back("place");
        return place;
    }
    void fillScreen() override { placeRequests.emplace_back("fill"); }
    void restorePlace(const WindowPlace& p) override {
        placeRequests.push_back("restore " + std::to_string(p.x) + "," + std::to_string(p.y) + " " +
                                std::to_string(p.width) + "x" + std::to_string(p.height));
    }

    int64_t nowNanoseconds() override { return now; }
    // A sleep wakes up at its time, never earlier than now.
    void sleepUntil(int64_t nanoseconds) override {
        sleptUntil.push_back(nanoseconds);
        if (nanoseconds > now) {
            now = nanoseconds;
        }
    }

    std::vector<int> exitCodes;
    int heldModifiers = 0;
    int redisplays = 0;
    // Where the window is now, and the place, fill and restore requests in order.
    WindowPlace place;
    std::vector<std::string> placeRequests;
    int64_t now = 0;
    std::vector<int64_t> sleptUntil;
};
