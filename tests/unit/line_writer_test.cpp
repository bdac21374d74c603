// Lines to an output that nobody reads: every call returns at once, what could not go out is
// counted, and the count is told once the output takes lines again.
#include "core/line_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

enum class Channel { pipe, socket };

// A pipe or a stream socket pair whose far end the test reads, or does not. The near end
// stays blocking, as a standard output handed to the game is.
class FarEnd {
public:
    explicit FarEnd(Channel channel) {
        int ends[2] = {-1, -1};
        const int made =
            channel == Channel::pipe ? ::pipe(ends) : ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends);
        if (made == 0) {
            // A pipe's write end is [1]; a socket pair is the same both ways.
            read_ = ends[0];
            write_ = ends[1];
        }
    }
    ~FarEnd() {
        closeReader();
        if (write_ >= 0) {
            ::close(write_);
        }
    }
    FarEnd(const FarEnd&) = delete;
    FarEnd& operator=(const FarEnd&) = delete;

    int writeEnd() const { return write_; }

    // Fills the channel to the brim through a descriptor of its own, so the near end stays
    // blocking; the number of bytes it took.
    std::size_t fill() const {
        const int flags = ::fcntl(write_, F_GETFL);
        ::fcntl(write_, F_SETFL, flags | O_NONBLOCK);
        const std::string block(4096, 'x');
        std::size_t total = 0;
        // Big blocks first, then single bytes into whatever room is left.
        for (const std::size_t size : {block.size(), std::size_t{1}}) {
            for (;;) {
                const ssize_t sent = ::write(write_, block.data(), size);
                if (sent <= 0) {
                    break;
                }
                total += static_cast<std::size_t>(sent);
            }
        }
        ::fcntl(write_, F_SETFL, flags);
        return total;
    }

    // Everything waiting in the channel, without waiting for more.
    std::string drain() const {
        const int flags = ::fcntl(read_, F_GETFL);
        ::fcntl(read_, F_SETFL, flags | O_NONBLOCK);
        std::string text;
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(read_, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
        }
        ::fcntl(read_, F_SETFL, flags);
        return text;
    }

    void closeReader() {
        if (read_ >= 0) {
            ::close(read_);
            read_ = -1;
        }
    }

private:
    int read_ = -1;
    int write_ = -1;
};

class LineWriterTest : public ::testing::TestWithParam<Channel> {};

TEST_P(LineWriterTest, LinesGoOutWholeAndInOrder) {
    FarEnd end(GetParam());
    LineWriter writer(end.writeEnd());
    writer.say("Random seed 1");
    writer.say("");
    writer.say("Loaded sound good");
    EXPECT_EQ(end.drain(), "Random seed 1\n\nLoaded sound good\n");
    EXPECT_EQ(writer.dropped(), 0u);
}

// Under the old blocking writes the first say() here never returned.
TEST_P(LineWriterTest, AFullOutputDropsLinesAndTheCountComesBeforeTheNextLine) {
    FarEnd end(GetParam());
    LineWriter writer(end.writeEnd());
    ASSERT_GT(end.fill(), 0u);
    for (int i = 0; i < 3; ++i) {
        writer.say("Couldn't save settings");
    }
    EXPECT_EQ(writer.dropped(), 3u);
    writer.sayDropped();  // still full: nothing goes, nothing is forgotten
    EXPECT_EQ(writer.dropped(), 3u);

    const std::string filler = end.drain();
    EXPECT_EQ(filler.find_first_not_of('x'), std::string::npos) << "a dropped line got out";
    writer.say("Loaded texture ./img/letter1.jpg");
    EXPECT_EQ(end.drain(),
              "3 lines dropped: the output could not take them\n"
              "Loaded texture ./img/letter1.jpg\n");
    EXPECT_EQ(writer.dropped(), 0u);
}

TEST_P(LineWriterTest, TheCountIsToldOnItsOwnOnceTheOutputTakesIt) {
    FarEnd end(GetParam());
    LineWriter writer(end.writeEnd());
    end.fill();
    writer.say("lost");
    end.drain();
    writer.sayDropped();
    EXPECT_EQ(end.drain(), "1 line dropped: the output could not take them\n");
    writer.sayDropped();
    EXPECT_EQ(end.drain(), "");
}

// A reader that has gone would end the process with SIGPIPE at the first write.
TEST_P(LineWriterTest, AnOutputWhoseReaderHasGoneCostsNothingButTheLines) {
    FarEnd end(GetParam());
    LineWriter writer(end.writeEnd());
    end.closeReader();
    writer.say("one");
    writer.say("two");
    EXPECT_EQ(writer.dropped(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Channels, LineWriterTest,
                         ::testing::Values(Channel::pipe, Channel::socket), [](const auto& info) {
                             return std::string(info.param == Channel::pipe ? "Pipe" : "Socket");
                         });

// A line and the count before it go out in one write no larger than a pipe takes whole, so
// no other writer's bytes can land inside it.
TEST(LineWriter, ALineTooLongForOneWriteIsCut) {
    FarEnd end(Channel::pipe);
    LineWriter writer(end.writeEnd());
    writer.say(std::string(LineWriter::kMaxWrite * 2, 'a'));
    const std::string text = end.drain();
    ASSERT_EQ(text.size(), LineWriter::kMaxWrite);
    EXPECT_EQ(text.substr(text.size() - 4), "...\n");
}

TEST(LineWriter, AClosedDescriptorDropsLines) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    ::close(ends[1]);
    LineWriter writer(ends[1]);
    writer.say("nowhere");
    EXPECT_EQ(writer.dropped(), 1u);
}

}  // namespace
