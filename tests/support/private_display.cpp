#include "support/private_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// Display numbers tried for the private servers, apart from the suite's own (below 200).
constexpr int kFirstDisplay = 200;
constexpr int kDisplayRange = 700;
constexpr int kAttempts = 20;

class XvfbServer {
public:
    XvfbServer() {
        const int offset = static_cast<int>(getpid()) % kDisplayRange;
        for (int attempt = 0; attempt < kAttempts && display_.empty(); ++attempt) {
            const int number = kFirstDisplay + (offset + attempt) % kDisplayRange;
            struct stat lock;
            if (stat(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), &lock) == 0) {
                continue;
            }
            start(number);
        }
    }

    ~XvfbServer() { stop(); }

    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& display() const { return display_; }

private:
    // The number is named explicitly: Xvfb's own search for a free one unlinks the sockets
    // of servers already running. Named, it takes its lock first and fails if it is taken.
    // -noreset keeps the server from resetting when its last client leaves, which drops a
    // client connecting at that moment.
    void start(int number) {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        const std::string name = ":" + std::to_string(number);
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", name.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                   "1280x1024x24", "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number once it accepts clients; the pipe closes
        // without it when the server gives up.
        std::string written;
        pollfd reader{fds[0], POLLIN, 0};
        while (pid_ > 0 && poll(&reader, 1, 20000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') {
                break;
            }
            written += c;
        }
        close(fds[0]);
        if (written.empty()) {
            stop();
            return;
        }
        display_ = name;
    }

    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace

bool usePrivateDisplay() {
    static const XvfbServer server;
    if (server.display().empty()) {
        return false;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    return true;
}
