/*
 * Opens the path once and then asks the descriptor, not the path, for type and size, so the checks
 * are about the very file that is read. Only a regular file within the bound reaches the read
 * loop; every earlier way out leaves ok false, with either missing or a problem set.
 */
#include "core/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/file_descriptor.h"

namespace {

FileBytes refused(const std::string& problem) {
    FileBytes result;
    result.problem = problem;
    return result;
}

}  // namespace

FileBytes readFileBytes(const char* path, std::size_t maxBytes) {
    if (path == nullptr) {
        FileBytes result;
        result.missing = true;
        return result;
    }
    // Non-blocking, so a pipe in the file's place does not wait for a writer.
    const FileDescriptor file(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        // ENOTDIR means that something used as a folder in the path is not one, so nothing can be
        // there either.
        if (errno == ENOENT || errno == ENOTDIR) {
            FileBytes result;
            result.missing = true;
            return result;
        }
        return refused(std::string("cannot be opened: ") + std::strerror(errno));
    }
    struct stat info;
    if (::fstat(file.get(), &info) != 0) {
        return refused(std::string("cannot be opened: ") + std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        return refused("is a folder");
    }
    if (!S_ISREG(info.st_mode)) {
        return refused("is not a plain file");
    }
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
        return refused("is larger than " + std::to_string(maxBytes >> 20) + " MB");
    }

    FileBytes result;
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    // A read may hand over less than asked, so each pass goes on at filled. A file that grows
    // meanwhile is still cut at the size fstat saw.
    while (filled < result.bytes.size()) {
        const ssize_t got =
            ::read(file.get(), result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;  // the file shrank under us: keep what is there
        }
        filled += static_cast<std::size_t>(got);
    }
    result.bytes.resize(filled);
    result.ok = true;
    return result;
}
