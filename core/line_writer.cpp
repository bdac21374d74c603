#include "core/line_writer.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <type_traits>

static_assert(std::is_trivially_destructible_v<LineWriter>,
              "lines may still be said while static objects are destroyed");

namespace {

// A write to a pipe whose reader has gone raises SIGPIPE, which ends the process. It is held
// back on this thread while we write, and taken away again if the write raised it.
class SigpipeHeld {
public:
    SigpipeHeld() {
        sigemptyset(&pipeOnly_);
        sigaddset(&pipeOnly_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeOnly_, &previous_);
    }
    ~SigpipeHeld() {
        sigset_t pending;
        sigpending(&pending);
        if (!pendingBefore_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            while (sigtimedwait(&pipeOnly_, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

private:
    sigset_t pipeOnly_;
    sigset_t previous_;
    bool pendingBefore_ = false;
};

std::string droppedNote(unsigned long count) {
    return std::to_string(count) + (count == 1 ? " line" : " lines") +
           " dropped: the output could not take them";
}

}  // namespace

std::size_t LineWriter::send(const char* text, std::size_t size) const {
    struct stat info;
    if (size == 0 || ::fstat(fd_, &info) != 0) {
        return 0;
    }
    const int savedErrno = errno;
    ssize_t sent = -1;
    if (S_ISSOCK(info.st_mode)) {
        // Sockets take a flag for one call, so nothing need be asked first.
        do {
            sent = ::send(fd_, text, size, MSG_DONTWAIT | MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
    } else {
        // Asked first: a pipe that has room at all has room for kMaxWrite bytes. A regular
        // file always has room. A reader that has gone shows as an error, and is not written.
        pollfd ask{fd_, POLLOUT, 0};
        int ready = 0;
        do {
            ready = ::poll(&ask, 1, 0);
        } while (ready < 0 && errno == EINTR);
        if (ready == 1 && (ask.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0 &&
            (ask.revents & POLLOUT) != 0) {
            const SigpipeHeld held;
            do {
                sent = ::write(fd_, text, size);
            } while (sent < 0 && errno == EINTR);
        }
    }
    errno = savedErrno;
    return sent > 0 ? static_cast<std::size_t>(sent) : 0;
}

bool LineWriter::sendUnsent() {
    if (unsentSize_ == 0) {
        return true;
    }
    const std::size_t sent = send(unsent_, unsentSize_);
    std::memmove(unsent_, unsent_ + sent, unsentSize_ - sent);
    unsentSize_ -= sent;
    return unsentSize_ == 0;
}

bool LineWriter::sendOrKeepRest(const char* text, std::size_t size) {
    const std::size_t sent = send(text, size);
    if (sent == 0) {
        return false;
    }
    // Part of a line is out: its rest goes before anything else, or the lines would mix.
    unsentSize_ = size - sent;
    std::memcpy(unsent_, text + sent, unsentSize_);
    return true;
}

void LineWriter::say(std::string_view line) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!sendUnsent()) {
        ++dropped_;
        return;
    }
    std::string text;
    if (dropped_ > 0) {
        text = droppedNote(dropped_) + '\n';
    }
    const std::size_t room = kMaxWrite - text.size() - 1;
    if (line.size() > room) {
        static constexpr std::string_view kCut = "...";
        text.append(line.substr(0, room - kCut.size())).append(kCut);
    } else {
        text.append(line);
    }
    text += '\n';
    if (!sendOrKeepRest(text.data(), text.size())) {
        ++dropped_;
        return;
    }
    dropped_ = 0;
}

void LineWriter::sayDropped() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (dropped_ == 0 || !sendUnsent()) {
        return;
    }
    const std::string text = droppedNote(dropped_) + '\n';
    if (sendOrKeepRest(text.data(), text.size())) {
        dropped_ = 0;
    }
}

unsigned long LineWriter::dropped() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return dropped_;
}
