#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/file_descriptor.h"

// An exclusive advisory lock (flock) on a lock file beside a saved file, held while that file
// is read again and rewritten, so two games never write over each other's fresh changes. The
// saved file itself can't carry the lock: every write renames a new file into its place.
class SaveLock {
public:
    // Waits at most patience for the lock, so a game stopped while holding it can't freeze
    // this one. Without a value, *problem says why there is no lock.
    static std::optional<SaveLock> acquire(const std::string& savedPath,
                                           std::chrono::milliseconds patience,
                                           std::string* problem);

    // The same, after making the saved file's folder when it is missing: a first save finds
    // no folder to put the lock file in.
    static std::optional<SaveLock> acquireWithFolder(const std::string& savedPath,
                                                     std::chrono::milliseconds patience,
                                                     std::string* problem);

    // The lock file kept beside savedPath. It is never removed: a game waiting on a removed
    // lock file would hold a lock nobody else sees.
    static std::string lockPathFor(const std::string& savedPath);

private:
    explicit SaveLock(int fd) : file_(std::make_unique<FileDescriptor>(fd)) {}
    // Closing the descriptor lets the lock go.
    std::unique_ptr<FileDescriptor> file_;
};
