#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Result of a shell command run by the end-to-end harness.
struct CommandResult {
    int exitCode = -1;
    std::string output;
};

// Runs a command through /bin/sh and collects its standard output.
CommandResult runCommand(const std::string& command);

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A screenshot, read from ImageMagick's PPM output.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGB, rows from the top

    Rgb at(int x, int y) const;
    // Mean colour of the rectangle [x0, x1) by [y0, y1).
    Rgb mean(int x0, int y0, int x1, int y1) const;
    // Share of pixels in the rectangle that differ from c by more than tolerance per channel.
    double shareDifferentFrom(const Rgb& c, int tolerance, int x0, int y0, int x1, int y1) const;
};

// Mean of the absolute channel differences over a region of two shots; -1 if they don't fit.
double meanAbsoluteDifference(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1,
                              int y1);

// The real game binary, started in a game folder and driven with xdotool.
class GameProcess {
public:
    // Starts `chutewise` with gameDir as its working directory, on this test process's own
    // X server; standard output goes to a file. The game keeps its records under dataHome
    // (its XDG_DATA_HOME), by default a fresh folder of its own, never the user's.
    explicit GameProcess(const std::string& gameDir, const std::string& dataHome = "");
    // Starts the given executable (a path, or relative to workingDir) with these arguments.
    // CHUTEWISE_SEED is 1 unless this process's environment sets it.
    GameProcess(const std::string& workingDir, const std::string& executable,
                const std::vector<std::string>& arguments, std::string dataHome = "");
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Waits until the game's window is mapped and has drawn its first frame; false if that
    // does not happen in time.
    bool waitForWindow(double timeoutSeconds = kPatience);
    const std::string& window() const { return window_; }

    // Pointer actions at window pixels (origin top-left).
    void moveTo(int x, int y);
    void press(int x, int y, int button = 1);
    void release(int x, int y, int button = 1);
    void click(int x, int y, int button = 1);
    // Clicks past the title and the instructions, waiting for each screen to be drawn, and
    // returns the first picture of the live game's field; an empty shot if it never showed.
    Screenshot enterLiveGame();
    // Sends keys (xdotool names, e.g. "Escape", "ctrl+q", "alt+F4") to the focused game.
    void key(const std::string& keys);

    Screenshot screenshot();
    // Takes screenshots until one passes the check and returns it; nothing at the timeout.
    std::optional<Screenshot> waitForScreen(const std::function<bool(const Screenshot&)>& check,
                                            double timeoutSeconds = kPatience);
    // Waits until the game has written text to its output; false at the timeout.
    bool waitForOutput(const std::string& text, double timeoutSeconds = kPatience);
    // Window size as the X server reports it.
    std::pair<int, int> size();
    void resize(int width, int height);
    void moveWindow(int x, int y);
    // Unmaps and maps the window again, as minimising and restoring it does.
    void hide();
    void show();
    // Asks the game to close its window, as a window manager's close button does.
    void closeWindow();
    // Size of the X screen the game runs on.
    std::pair<int, int> screenSize();

    // Exit code once the process has ended, or nothing if it is still running at the timeout.
    std::optional<int> waitForExit(double timeoutSeconds);
    bool running();
    // Everything the game wrote to standard output so far.
    std::string output() const;
    // The game's XDG_DATA_HOME.
    const std::string& dataHome() const { return dataHome_; }
    pid_t pid() const { return pid_; }

    // Asks until the answer is yes or the timeout has passed; the last answer.
    static bool waitUntil(const std::function<bool()>& done, double timeoutSeconds = kPatience);
    static void sleepSeconds(double seconds);

    // How long a test waits for what it expects: long enough for a machine that is busy with
    // other work, and only ever spent in full when something is wrong.
    static constexpr double kPatience = 60.0;

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
    std::string window_;
    // The game windows already on the display when this one started: none of them is its.
    std::vector<std::string> windowsBefore_;
    std::string outputPath_;
    std::string dataHome_;
    bool ownsDataHome_ = false;
};

// Copies the staged game folder into a fresh temporary folder, so a test may change it.
std::string copyGameFolder(const std::string& gameDir);
void removeFolder(const std::string& path);
