/*
 * Runs the game as a child process and drives it from outside, mostly through shell commands:
 * xdotool sends the input and moves the window, import takes the pictures. The constructor forks
 * the game with its output going to a temporary file, and waitForWindow then finds the window id
 * that the input, window and picture calls put in their commands, so it has to succeed before
 * them. Pictures are parsed into Screenshots, whose measures the tests compare with thresholds.
 * Waiting is polling through waitUntil, except for the exit, which waitForExit collects once and
 * remembers for running() and the destructor.
 */
#include "support/game_process.h"

#include "support/private_display.h"

#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

// The command goes through the shell, so callers quote their paths and patterns. Standard output
// is collected; standard error is not, and goes wherever the test's own goes unless the command
// redirects it.
CommandResult runCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        // Appends by length, not as a C string, because screenshot() gets binary pixels this way
        // and a zero byte must not end them.
        result.output.append(buffer, n);
    }
    const int status = pclose(pipe);
    // -1 means the shell did not exit normally, for example when a signal ended it.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

Rgb Screenshot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {-1, -1, -1};
    }
    // Rows follow each other from the top, three bytes to a pixel: in a picture 800 wide, (2, 1)
    // starts at (1 * 800 + 2) * 3 = 2406.
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

// x1 and y1 are just past the rectangle. One that reaches beyond the right or bottom edge gives -1
// in each channel, an empty one a default Rgb, and the averages are cut to whole numbers.
Rgb Screenshot::mean(int x0, int y0, int x1, int y1) const {
    if (x1 > width || y1 > height) {
        return {-1, -1, -1};
    }
    long r = 0;
    long g = 0;
    long b = 0;
    long n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb c = at(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    }
    if (n == 0) {
        return {};
    }
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

// One channel off by more than the tolerance is enough: against black with tolerance 8, {8, 8, 8}
// counts as the same and {9, 0, 0} as different. The share runs from 0 to 1. A caller looking for
// a small share must check the picture's size first, since the -1 for a rectangle that does not
// fit would pass too.
double Screenshot::shareDifferentFrom(const Rgb& c, int tolerance, int x0, int y0, int x1,
                                      int y1) const {
    if (x1 > width || y1 > height) {
        return -1.0;
    }
    long differing = 0;
    long n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb p = at(x, y);
            if (std::abs(p.r - c.r) > tolerance || std::abs(p.g - c.g) > tolerance ||
                std::abs(p.b - c.b) > tolerance) {
                ++differing;
            }
            ++n;
        }
    }
    return n == 0 ? 0.0 : static_cast<double>(differing) / n;
}

// The three channels are added, not averaged: {10, 20, 30} against {12, 20, 25} gives 2 + 0 + 5 =
// 7, and the most is 765. Pictures of different sizes give -1, which a "less than" check would
// accept, so compare the sizes before.
double meanAbsoluteDifference(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1,
                              int y1) {
    if (a.width != b.width || a.height != b.height || x1 > a.width || y1 > a.height) {
        return -1.0;
    }
    double sum = 0.0;
    long n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb p = a.at(x, y);
            const Rgb q = b.at(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            ++n;
        }
    }
    return n == 0 ? 0.0 : sum / n;
}

GameProcess::GameProcess(const std::string& gameDir, const std::string& dataHome)
    : GameProcess(gameDir, "./chutewise", {}, dataHome) {}

// A relative executable is looked up from workingDir, because the child changes folder before it
// runs it.
GameProcess::GameProcess(const std::string& workingDir, const std::string& executable,
                         const std::vector<std::string>& arguments, std::string dataHome)
    : dataHome_(std::move(dataHome)) {
    usePrivateDisplay();
    if (dataHome_.empty()) {
        char folder[] = "/tmp/chutewise-data-XXXXXX";
        // A folder made here is removed by the destructor; one passed in is left, so that a later
        // run can find the settings kept there. Should mkdtemp fail, removeFolder ignores the name
        // used instead.
        dataHome_ = mkdtemp(folder) != nullptr ? folder : "/nonexistent";
        ownsDataHome_ = true;
    }
    std::vector<char*> argv{const_cast<char*>("chutewise")};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // The same mail in every run, as a game replayed from its seed, unless a test says
    // otherwise through its own environment.
    const bool seedGiven = std::getenv("CHUTEWISE_SEED") != nullptr;
    char pattern[] = "/tmp/chutewise-game-out-XXXXXX";
    const int fd = mkstemp(pattern);
    // mkstemp has written the real name over the X's by now, so the path is copied after the call.
    outputPath_ = pattern;
    pid_ = fork();
    if (pid_ < 0) {
        // No game started: never signal or wait on -1, which as root means every process.
        exitCode_ = 127;
        pid_ = -1;
    }
    if (pid_ == 0) {
        // Both streams share one open file and its position, so their texts follow each other
        // instead of overwriting.
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        if (chdir(workingDir.c_str()) != 0) {
            // _exit, not exit: the child must not flush copies of the test's stdio buffers or run
            // its exit handlers. 126 tells a folder that could not be entered from 127, a program
            // that could not be run.
            _exit(126);
        }
        // Set in the child only, so the test process's own environment stays as it was.
        if (!seedGiven) {
            setenv("CHUTEWISE_SEED", "1", 1);
        }
        setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
        execv(executable.c_str(), argv.data());
        _exit(127);
    }
    close(fd);
}

GameProcess::~GameProcess() {
    if (running()) {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
        }
        // Collects the killed child, so that no zombie stays and its files are deleted after it
        // has ended.
        waitForExit(5.0);
    }
    unlink(outputPath_.c_str());
    if (ownsDataHome_) {
        removeFolder(dataHome_);
    }
}

// The window and its first drawn frame are waited for in turn, each with the full timeout, so a
// call can take about twice that. False also when the game exits before its window is found.
bool GameProcess::waitForWindow(double timeoutSeconds) {
    const bool mapped = waitUntil(
        [this] {
            if (!running()) {
                return true;  // it will never appear: stop asking
            }
            const CommandResult found =
                runCommand("xdotool search --onlyvisible --pid " + std::to_string(pid_) +
                           " --name '^Chutewise$' 2>/dev/null");
            std::istringstream lines(found.output);
            std::string id;
            if (std::getline(lines, id) && !id.empty()) {
                window_ = id;
            }
            return !window_.empty();
        },
        timeoutSeconds);
    if (!mapped || window_.empty()) {
        return false;
    }
    // Until its first frame the window is black; every screen of the game draws over most of it.
    return waitForScreen(
               [](const Screenshot& shot) {
                   return shot.width > 0 && shot.shareDifferentFrom(Rgb{0, 0, 0}, 10, 0, 0,
                                                                    shot.width, shot.height) > 0.5;
               },
               timeoutSeconds)
        .has_value();
}

// The X server hands the game its input events in the order they were made, and every button
// event carries the pointer's position: no pause is needed between them.
void GameProcess::moveTo(int x, int y) {
    runCommand("xdotool mousemove --window " + window_ + " " + std::to_string(x) + " " +
               std::to_string(y));
}

void GameProcess::press(int x, int y, int button) {
    moveTo(x, y);
    runCommand("xdotool mousedown " + std::to_string(button));
}

void GameProcess::release(int x, int y, int button) {
    moveTo(x, y);
    runCommand("xdotool mouseup " + std::to_string(button));
}

void GameProcess::click(int x, int y, int button) {
    press(x, y, button);
    runCommand("xdotool mouseup " + std::to_string(button));
}

// Passes from the title through the instructions to the live game. The clicks are at fixed places
// for an 800 by 600 window. A picture of width 0 means one of the screens never came, so callers
// check the width.
Screenshot GameProcess::enterLiveGame() {
    // Where the field is, the instructions show bright paper and the live game a dark wall.
    const auto fieldBrightness = [](const Screenshot& shot) {
        const Rgb c = shot.mean(150, 150, 300, 300);
        return (c.r + c.g + c.b) / 3.0;
    };
    click(400, 300);
    if (!waitForScreen([&](const Screenshot& shot) {
            return shot.width == 800 && fieldBrightness(shot) > 180.0;
        })) {
        return Screenshot{};
    }
    click(700, 550);  // away from every ramp line
    return waitForScreen([&](const Screenshot& shot) {
               // The width is checked first because mean() gives -1 for a picture too small, which
               // would count as dark.
               return shot.width == 800 && fieldBrightness(shot) < 150.0;
           })
        .value_or(Screenshot{});
}

// Takes xdotool's key names, parted by spaces for one after another: "Down Right" is two presses,
// "alt+Return" one chord. The pointer is left in the window's top-left corner.
void GameProcess::key(const std::string& keys) {
    // Without a window manager the keys go where the pointer is.
    runCommand("xdotool mousemove --window " + window_ + " 2 2");
    runCommand("xdotool windowfocus --sync " + window_ + " 2>/dev/null");
    runCommand("xdotool key " + keys);
}

Screenshot GameProcess::screenshot() {
    Screenshot shot;
    const CommandResult result =
        runCommand("import -silent -window " + window_ + " -depth 8 ppm:-");
    std::istringstream in(result.output);
    std::string magic;
    int maxValue = 0;
    in >> magic >> shot.width >> shot.height >> maxValue;
    // Exactly one whitespace byte parts the header from the pixels. Skipping more would swallow
    // first pixels that happen to have the value of a space or newline.
    in.get();
    if (magic != "P6" || shot.width <= 0 || shot.height <= 0 || maxValue != 255) {
        shot.width = shot.height = 0;
        return shot;
    }
    shot.pixels.resize(static_cast<size_t>(shot.width) * shot.height * 3);
    in.read(reinterpret_cast<char*>(shot.pixels.data()),
            static_cast<std::streamsize>(shot.pixels.size()));
    return shot;
}

std::optional<Screenshot> GameProcess::waitForScreen(
    const std::function<bool(const Screenshot&)>& check, double timeoutSeconds) {
    std::optional<Screenshot> found;
    waitUntil(
        [&] {
            Screenshot shot = screenshot();
            if (shot.width > 0 && check(shot)) {
                // The very picture that passed is handed back, so the caller measures what was
                // checked and not a later frame.
                found = std::move(shot);
            }
            return found.has_value();
        },
        timeoutSeconds);
    return found;
}

// Searches the output from the start of the run, so a text printed before the call is found at
// once.
bool GameProcess::waitForOutput(const std::string& text, double timeoutSeconds) {
    return waitUntil([&] { return output().find(text) != std::string::npos; }, timeoutSeconds);
}

std::pair<int, int> GameProcess::size() {
    const CommandResult result = runCommand("xdotool getwindowgeometry " + window_);
    const auto at = result.output.find("Geometry: ");
    if (at == std::string::npos) {
        return {0, 0};
    }
    int w = 0;
    int h = 0;
    // 10 is the length of "Geometry: "; "Geometry: 800x600" gives {800, 600}.
    std::sscanf(result.output.c_str() + at + 10, "%dx%d", &w, &h);
    return {w, h};
}

// Does not wait for the new size, unlike moveWindow with its --sync; the caller polls for it.
void GameProcess::resize(int width, int height) {
    runCommand("xdotool windowsize " + window_ + " " + std::to_string(width) + " " +
               std::to_string(height));
}

void GameProcess::moveWindow(int x, int y) {
    runCommand("xdotool windowmove --sync " + window_ + " " + std::to_string(x) + " " +
               std::to_string(y));
}

void GameProcess::hide() {
    runCommand("xdotool windowunmap --sync " + window_);
}

void GameProcess::show() {
    runCommand("xdotool windowmap --sync " + window_);
}

// Sends the message a window manager sends for its close button, so the game gets to handle the
// closing itself. The window id must be known, as stoul throws on an empty one.
void GameProcess::closeWindow() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    const Window target = static_cast<Window>(std::stoul(window_));
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, target, False, NoEventMask, &event);
    // Closing the connection also sends what is still queued, the event included.
    XCloseDisplay(display);
}

std::pair<int, int> GameProcess::screenSize() {
    const CommandResult result = runCommand("xdotool getdisplaygeometry");
    int w = 0;
    int h = 0;
    std::sscanf(result.output.c_str(), "%d %d", &w, &h);
    return {w, h};
}

std::optional<int> GameProcess::waitForExit(double timeoutSeconds) {
    if (exitCode_) {
        return exitCode_;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    do {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // Kept, because waitpid reports a child's end once. An end by signal becomes 128 plus
            // its number, so SIGKILL, 9, gives 137.
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exitCode_;
        }
        sleepSeconds(0.05);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

bool GameProcess::running() {
    // A timeout of 0 still looks once, but a live game costs the 0.05 s sleep that follows the
    // look.
    return !waitForExit(0.0).has_value();
}

std::string GameProcess::output() const {
    std::ifstream in(outputPath_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool GameProcess::waitUntil(const std::function<bool()>& done, double timeoutSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // The check comes before the clock, so it runs at least once, and a success found after the
    // deadline still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        sleepSeconds(0.05);
    }
    return true;
}

void GameProcess::sleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::string copyGameFolder(const std::string& gameDir) {
    char pattern[] = "/tmp/chutewise-game-XXXXXX";
    const char* made = mkdtemp(pattern);
    std::string dir = made != nullptr ? made : "";
    // The "/." copies the folder's contents, hidden files included, into the new folder rather
    // than the folder itself. The caller removes the copy with removeFolder.
    runCommand("cp -r '" + gameDir + "/.' '" + dir + "/'");
    return dir;
}

void removeFolder(const std::string& path) {
    // Deletes just the temporary folders named as in this code; another path is left alone without
    // a word.
    if (path.rfind("/tmp/chutewise-", 0) == 0) {
        runCommand("rm -rf '" + path + "'");
    }
}
