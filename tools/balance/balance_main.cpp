// Plays many seeded games of each mode with each scripted player on the real rules and
// physics, and prints how long they lasted and how much they sorted. std::rand is one
// sequence per process, so the games run side by side in processes, not threads.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/balance/balance_games.h"

namespace {

struct Settings {
    int games = 200;        // per mode and player
    double minutes = 40.0;  // the longest game played; longer ones are cut there
    int jobs = 0;           // processes; 0 for one per core
};

// A job is known by its place in the list: workers send that index back with the result, and the
// report walks the results in the same order.
struct Job {
    GameMode mode;
    PlayerStyle style;
    unsigned seed;
};

// Accepts the text only if all of it is one number within the range. "12x" stops before the
// terminator, an empty text moves end nowhere, and NaN fails both comparisons. value is
// overwritten even when the answer is false.
bool readNumber(const char* text, double low, double high, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && value >= low && value <= high;
}

bool readSettings(int argc, char** argv, Settings& settings) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        double value = 0.0;
        // Options come in pairs, so a name in last place has no value to read; this must be known
        // before i moves on.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "balance: '%s' needs a value\n", argv[i]);
            return false;
        }
        const char* text = argv[++i];
        if (name == "--games" && readNumber(text, 1, 100000, value)) {
            // A fraction is dropped, so 2.7 becomes 2. A known name with a number out of range
            // falls through to the last branch, which prints both.
            settings.games = static_cast<int>(value);
        } else if (name == "--minutes" && readNumber(text, 0.1, 100000, value)) {
            settings.minutes = value;
        } else if (name == "--jobs" && readNumber(text, 1, 1024, value)) {
            settings.jobs = static_cast<int>(value);
        } else {
            std::fprintf(stderr, "balance: cannot use '%s %s' (--games N, --minutes M, --jobs J)\n",
                         name.c_str(), text);
            return false;
        }
    }
    return true;
}

// Plays every jobs-th job from first on, and writes each result as one line on out.
void work(const std::vector<Job>& all, std::size_t first, std::size_t step, double capSeconds,
          int out) {
    const RouteBook book;  // before any game seeds std::rand
    // With 4 workers, worker 1 plays jobs 1, 5, 9 and so on. No job is played twice, and each
    // worker gets a mix of modes and players, whose games may differ in length.
    for (std::size_t i = first; i < all.size(); i += step) {
        const GameResult r =
            playBalanceGame(all[i].mode, all[i].style, book, all[i].seed, capSeconds);
        char line[128];
        const int n = std::snprintf(line, sizeof line, "%zu %.3f %d %d %d\n", i, r.seconds,
                                    r.sortedCount, r.clicks, r.reachedCap ? 1 : 0);
        if (write(out, line, static_cast<std::size_t>(n)) != n) {
            // Leaves without flushing the stdio buffers copied from the parent; the status 1 makes
            // runAll return false.
            _exit(1);
        }
    }
}

// Runs the jobs in processes and returns their results in the order of the jobs; false when
// a worker failed.
bool runAll(const std::vector<Job>& jobs, int workers, double capSeconds,
            std::vector<GameResult>& results) {
    results.assign(jobs.size(), GameResult{});
    // A job that never reported would otherwise pass for a game of 0 seconds, since results starts
    // out filled with defaults.
    std::vector<bool> done(jobs.size(), false);
    std::vector<int> pipes;
    std::vector<pid_t> children;
    for (int w = 0; w < workers; ++w) {
        int ends[2];
        if (pipe(ends) != 0) {
            std::perror("balance: pipe");
            return false;
        }
        const pid_t child = fork();
        if (child < 0) {
            std::perror("balance: fork");
            return false;
        }
        if (child == 0) {
            close(ends[0]);
            work(jobs, static_cast<std::size_t>(w), static_cast<std::size_t>(workers), capSeconds,
                 ends[1]);
            // The child has to end here: going on would make it fork workers of its own in this
            // loop.
            _exit(0);
        }
        // The read loop below ends only when no process holds the write end open. Closing it
        // before the next fork also keeps later children from inheriting it.
        close(ends[1]);
        pipes.push_back(ends[0]);
        children.push_back(child);
    }
    bool ok = true;
    // The pipes are emptied one after another. A worker whose pipe is full waits its turn, which
    // cannot lock up because each writes to its own pipe alone.
    for (const int fd : pipes) {
        FILE* in = fdopen(fd, "r");
        std::size_t index = 0;
        double seconds = 0.0;
        int sorted = 0;
        int clicks = 0;
        int capped = 0;
        while (in != nullptr && std::fscanf(in, "%zu %lf %d %d %d", &index, &seconds, &sorted,
                                            &clicks, &capped) == 5) {
            if (index < results.size()) {
                results[index] = {seconds, sorted, clicks, capped != 0};
                done[index] = true;
            }
        }
        if (in != nullptr) {
            std::fclose(in);
        }
    }
    // Waiting comes after reading, since a worker blocked on a full pipe would never exit. Each
    // child is waited for even once ok is false, and one ended by a signal counts as failed.
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    for (const bool d : done) {
        ok = ok && d;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!readSettings(argc, argv, settings)) {
        return 2;
    }
    // sysconf gives -1 when it cannot tell the number of cores, and max turns that into one
    // worker.
    const int workers = settings.jobs > 0
                            ? settings.jobs
                            : std::max(1, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
    const double capSeconds = settings.minutes * 60.0;

    const GameMode modes[] = {GameMode::kClassic, GameMode::kRush};
    const PlayerStyle players[] = {strongPlayer(), averagePlayer(), idlePlayer()};
    std::vector<Job> jobs;
    for (const GameMode mode : modes) {
        for (const PlayerStyle& style : players) {
            for (int g = 0; g < settings.games; ++g) {
                // The seeds start again at 1 for each mode and player, so all of them are measured
                // on the same set.
                jobs.push_back({mode, style, static_cast<unsigned>(g + 1)});
            }
        }
    }
    std::vector<GameResult> results;
    if (!runAll(jobs, workers, capSeconds, results)) {
        std::fprintf(stderr, "balance: a worker process failed\n");
        return 1;
    }

    std::printf(
        "%d seeded games per mode and player (seeds 1 to %d), 60 frames a second, "
        "games cut at %g minutes\n\n",
        settings.games, settings.games, settings.minutes);
    std::printf(
        "| Mode | Player | Length, min: p10 | median | p90 | Sorted: p10 | median | p90 "
        "| Clicks a second | Reached the cap |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    // Runs on through all the loops below, which must nest exactly as those that filled jobs. With
    // 200 games, the second player of the second mode starts at 3 * 200 + 200 = 800.
    std::size_t next = 0;
    for (const GameMode mode : modes) {
        for (const PlayerStyle& style : players) {
            std::vector<double> minutes;
            std::vector<double> sorted;
            std::vector<double> clickRates;
            int capped = 0;
            for (int g = 0; g < settings.games; ++g, ++next) {
                minutes.push_back(results[next].seconds / 60.0);
                sorted.push_back(results[next].sortedCount);
                // The rate is taken game by game and the median of the rates is printed, so a long
                // game weighs no more than a short one.
                clickRates.push_back(results[next].clicks / results[next].seconds);
                capped += results[next].reachedCap ? 1 : 0;
            }
            const Spread m = spreadOf(minutes);
            const Spread s = spreadOf(sorted);
            std::printf("| %s | %s | %.1f | %.1f | %.1f | %.0f | %.0f | %.0f | %.1f | %d of %d |\n",
                        gameModeName(mode), style.name, m.p10, m.median, m.p90, s.p10, s.median,
                        s.p90, spreadOf(clickRates).median, capped, settings.games);
        }
    }
    return 0;
}
