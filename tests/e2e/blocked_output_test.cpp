// Standard output and standard error on a pipe that nobody reads: once the pipe is full, a
// line that waited for room would hold the game for good. It must show its window, play and
// quit on Escape all the same, whether the pipe is full from the start or fills mid-game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

const std::string kGameDir = CHUTEWISE_GAME_DIR;

// A pipe whose reading end the test keeps open and never reads. Its writing end is left
// open across exec, to become the game's standard output and error.
class UnreadPipe {
public:
    UnreadPipe() {
        int ends[2] = {-1, -1};
        if (::pipe(ends) == 0) {
            read_ = ends[0];
            write_ = ends[1];
            ::fcntl(read_, F_SETFD, FD_CLOEXEC);
        }
    }
    ~UnreadPipe() {
        for (const int fd : {read_, write_}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    UnreadPipe(const UnreadPipe&) = delete;
    UnreadPipe& operator=(const UnreadPipe&) = delete;

    bool ok() const { return read_ >= 0; }

    // Fills the pipe to the brim; the game's end stays blocking, as a shell would leave it.
    void fill() const {
        const int flags = ::fcntl(write_, F_GETFL);
        ::fcntl(write_, F_SETFL, flags | O_NONBLOCK);
        const std::string block(4096, 'x');
        for (const std::size_t size : {block.size(), std::size_t{1}}) {
            while (::write(write_, block.data(), size) > 0) {
            }
        }
        ::fcntl(write_, F_SETFL, flags);
    }

    // The game, started through the shell with both of its outputs on this pipe.
    std::unique_ptr<GameProcess> startGame(const std::string& dataHome = "") const {
        const std::string fd = std::to_string(write_);
        return std::make_unique<GameProcess>(
            kGameDir, "/bin/sh",
            std::vector<std::string>{"-c", "exec ./chutewise >&" + fd + " 2>&" + fd}, dataHome);
    }

private:
    int read_ = -1;
    int write_ = -1;
};

void expectEscapeEndsTheGame(GameProcess& game) {
    game.key("Escape");
    const std::optional<int> code = game.waitForExit(GameProcess::kPatience);
    ASSERT_TRUE(code.has_value()) << "Escape was not handled: the game is held up";
    EXPECT_EQ(*code, 0);
}

TEST(BlockedOutput, APipeFullFromTheStartHoldsNothingUp) {
    UnreadPipe pipe;
    ASSERT_TRUE(pipe.ok());
    pipe.fill();
    // The real sound set-up, whose ALSA library complains on standard error without a card.
    unsetenv("SDL_AUDIODRIVER");
    const std::unique_ptr<GameProcess> game = pipe.startGame();
    ASSERT_TRUE(game->waitForWindow()) << "no window with the output full";
    EXPECT_EQ(game->enterLiveGame().width, 800) << "the live game did not start";
    expectEscapeEndsTheGame(*game);
}

// The settings cannot be saved (the data folder is a plain file), so every M writes a line:
// the first of them finds the pipe full.
TEST(BlockedOutput, APipeThatFillsMidGameHoldsNothingUp) {
    UnreadPipe pipe;
    ASSERT_TRUE(pipe.ok());
    TempDir folder;
    const std::string notAFolder = folder.write("data", "");
    const std::unique_ptr<GameProcess> game = pipe.startGame(notAFolder);
    ASSERT_TRUE(game->waitForWindow());
    ASSERT_EQ(game->enterLiveGame().width, 800) << "the live game did not start";
    pipe.fill();
    for (int i = 0; i < 5; ++i) {
        game->key("m");
    }
    ASSERT_TRUE(game->running());
    expectEscapeEndsTheGame(*game);
}

}  // namespace
