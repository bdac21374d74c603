#include "support/private_display.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

// An X server of this process's own, started by tools/with_xvfb.sh, the launcher the whole
// suite runs under, so the rules for starting one live in one place. The script keeps the
// server while its command runs; the command here waits for its standard input to close,
// which happens when this process ends, however it ends: no server outlives its test.
class XvfbServer {
public:
    // The screen as WIDTHxHEIGHT; empty for the launcher's usual one.
    explicit XvfbServer(const std::string& screen) {
        int toScript[2];
        int fromScript[2];
        if (pipe2(toScript, O_CLOEXEC) != 0) {
            return;
        }
        if (pipe2(fromScript, O_CLOEXEC) != 0) {
            close(toScript[0]);
            close(toScript[1]);
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toScript[0], STDIN_FILENO);
            dup2(fromScript[1], STDOUT_FILENO);
            const char* const script = CHUTEWISE_SOURCE_DIR "/tools/with_xvfb.sh";
            const char* const command = "echo \"$DISPLAY\"; exec cat >/dev/null";
            if (screen.empty()) {
                execlp("bash", "bash", script, "sh", "-c", command, static_cast<char*>(nullptr));
            } else {
                execlp("bash", "bash", script, "--screen", screen.c_str(), "sh", "-c", command,
                       static_cast<char*>(nullptr));
            }
            _exit(127);
        }
        close(toScript[0]);
        close(fromScript[1]);
        // Held open, and closed on exec, so that only this process keeps the server alive.
        keepAlive_ = toScript[1];
        const std::string line = readLine(fromScript[0]);
        close(fromScript[0]);
        if (pid_ < 0 || line.empty() || line[0] != ':') {
            stop();
            return;
        }
        display_ = line;
    }

    ~XvfbServer() { stop(); }

    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& display() const { return display_; }

    // The Xvfb the script started: the one child of the script by that name.
    pid_t server() const {
        if (pid_ <= 0) {
            return -1;
        }
        const std::string task = "/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_);
        std::ifstream children(task + "/children");
        for (pid_t child = 0; children >> child;) {
            std::ifstream name("/proc/" + std::to_string(child) + "/comm");
            std::string comm;
            if (std::getline(name, comm) && comm == "Xvfb") {
                return child;
            }
        }
        return -1;
    }

private:
    // Up to the first newline; empty when the script ended without printing a display.
    static std::string readLine(int fd) {
        std::string line;
        char c = 0;
        while (read(fd, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return c == '\n' ? line : std::string();
    }

    void stop() {
        if (keepAlive_ >= 0) {
            close(keepAlive_);
            keepAlive_ = -1;
        }
        if (pid_ > 0) {
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    pid_t pid_ = -1;
    int keepAlive_ = -1;
    std::string display_;
};

// The screen the next use asks for; empty for the usual one.
std::string& chosenScreen() {
    static std::string screen;
    return screen;
}

// One server per screen size, each started at its first use.
const XvfbServer& privateServer() {
    static std::map<std::string, std::unique_ptr<XvfbServer>> servers;
    std::unique_ptr<XvfbServer>& server = servers[chosenScreen()];
    if (server == nullptr) {
        server = std::make_unique<XvfbServer>(chosenScreen());
    }
    return *server;
}

}  // namespace

PrivateScreenSize::PrivateScreenSize(int width, int height) {
    const char* const display = std::getenv("DISPLAY");
    hadDisplay_ = display != nullptr;
    savedDisplay_ = hadDisplay_ ? display : "";
    chosenScreen() = std::to_string(width) + "x" + std::to_string(height);
    ok_ = usePrivateDisplay();
}

PrivateScreenSize::~PrivateScreenSize() {
    chosenScreen().clear();
    if (hadDisplay_) {
        setenv("DISPLAY", savedDisplay_.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

bool usePrivateDisplay() {
    const XvfbServer& server = privateServer();
    if (server.display().empty()) {
        return false;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    return true;
}

pid_t privateDisplayServer() {
    return privateServer().server();
}
