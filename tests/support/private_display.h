#pragma once

#include <sys/types.h>

#include <string>

// Starts one Xvfb server for this test process (once) and points DISPLAY at it, so the game's
// window shares its screen with nothing else: windows that tests running at the same time
// open on the suite's display can then never take a click or a key meant for the game.
// Returns false if the server could not be started; DISPLAY is then left as it was. The
// screen is the launcher's usual 1280x800 unless a PrivateScreenSize says otherwise.
bool usePrivateDisplay();

// While one lives, this process's private display is another Xvfb server of its own with a
// screen of this size (started at the first use, kept for the process), and DISPLAY points at
// it; the games started meanwhile open there. DISPLAY is put back when it ends.
class PrivateScreenSize {
public:
    PrivateScreenSize(int width, int height);
    ~PrivateScreenSize();
    PrivateScreenSize(const PrivateScreenSize&) = delete;
    PrivateScreenSize& operator=(const PrivateScreenSize&) = delete;

    // Whether its server runs.
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    bool hadDisplay_ = false;
    std::string savedDisplay_;
};

// The process id of that server, to end it under a running game; -1 when there is none.
pid_t privateDisplayServer();
