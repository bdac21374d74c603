/*
 * Takes an exclusive flock on a separate file named after the saved one, trying again at short
 * intervals until it succeeds or patience runs out. The SaveLock returned owns the descriptor, so
 * the lock lasts as long as that object does.
 */
#include "core/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "core/save_file.h"

std::string SaveLock::lockPathFor(const std::string& savedPath) {
    return savedPath + ".lock";
}

std::optional<SaveLock> SaveLock::acquire(const std::string& savedPath,
                                          std::chrono::milliseconds patience,
                                          std::string* problem) {
    const std::string path = lockPathFor(savedPath);
    // O_NOFOLLOW: a link planted in its place must not make the game create files elsewhere.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        *problem = "can't open lock file " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // From here on lock owns fd, so the early returns below close it as well.
    SaveLock lock(fd);
    constexpr auto kPoll = std::chrono::milliseconds(5);
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    // LOCK_NB makes flock return at once instead of waiting, which is what lets the loop keep to
    // its deadline.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            *problem = "can't lock " + path + ": " + std::strerror(errno);
            return std::nullopt;
        }
        // Tested after a failed try, so even a patience of zero gets one attempt. The steady clock
        // keeps the wait right when the system time is changed.
        if (std::chrono::steady_clock::now() >= giveUp) {
            *problem = "another game kept " + path + " locked";
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return lock;
}

std::optional<SaveLock> SaveLock::acquireWithFolder(const std::string& savedPath,
                                                    std::chrono::milliseconds patience,
                                                    std::string* problem) {
    // savedPath must contain a slash: "/a/settings" makes "/a".
    if (auto noFolder = makeSaveFolder(savedPath.substr(0, savedPath.rfind('/')))) {
        *problem = *noFolder;
        return std::nullopt;
    }
    return acquire(savedPath, patience, problem);
}
