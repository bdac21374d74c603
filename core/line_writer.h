#pragma once

#include <climits>

#include <cstddef>
#include <mutex>
#include <string_view>

// Writes lines to a file descriptor without ever waiting for it. A line goes out when the
// output can take it at once; otherwise it is dropped and counted, and the count is told in a
// line of its own ahead of the next line that goes out. The descriptor itself is left as it
// is (no O_NONBLOCK): it is shared with the process that started us, often a terminal.
// Safe to call from any thread. It has nothing to tear down, so it stays usable while static
// objects are destroyed at exit.
class LineWriter {
public:
    // A line and the count before it go out in one write of at most this many bytes, which a
    // pipe with room takes whole, never interleaved with another writer's; longer lines are cut.
    static constexpr std::size_t kMaxWrite = PIPE_BUF;

    explicit LineWriter(int fd) : fd_(fd) {}

    // Writes line and a newline, or drops it when the output cannot take them now.
    void say(std::string_view line);
    // Tells the count of dropped lines if there is one and the output takes it now.
    void sayDropped();
    // Lines dropped and not yet told.
    unsigned long dropped();

private:
    // Sends what the output takes now; the number of bytes it took.
    std::size_t send(const char* text, std::size_t size) const;
    // Sends the rest of a line the output took only part of; true when none is left.
    bool sendUnsent();
    // Sends text, keeping what the output did not take; false when it took nothing.
    bool sendOrKeepRest(const char* text, std::size_t size);

    std::mutex mutex_;
    const int fd_;
    unsigned long dropped_ = 0;
    char unsent_[kMaxWrite] = {};
    std::size_t unsentSize_ = 0;
};
