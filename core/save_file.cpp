/*
 * Moves the settings between disk and SaveData. Reading checks the opened descriptor, fills a
 * small fixed buffer and leaves the judgement of the text to parseSaveData. Writing goes through a
 * temporary file in strict order: write, fsync, close, rename, then flush the folder, so path
 * names either the old content or the complete new one.
 */
#include "core/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/file_descriptor.h"

namespace {

// Call it straight after the failing call, before anything else can change errno.
std::string errnoText() {
    return std::strerror(errno);
}

// "/a/settings" gives "/a", "/settings" gives "/", and a bare "settings" gives ".".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// mkdir -p with mode 0700 for what it creates.
bool makeFolders(const std::string& folder) {
    // Starts at 1 to step over a leading slash. "/a/b" makes "/a" and then, when find returns
    // npos, the whole "/a/b"; folders that exist already count as made.
    for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
        const std::string prefix = folder.substr(0, at);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (at == std::string::npos) {
            return true;
        }
    }
}

// A write may take only part of the bytes, so done marks where the next one goes on.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

SaveFileRead failed(std::string problem) {
    SaveFileRead result;
    result.outcome = SaveFileRead::Outcome::failed;
    result.problem = std::move(problem);
    return result;
}

}  // namespace

SaveFileRead readSaveFile(const std::string& path) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) {
            // A default SaveFileRead already says missing and holds the default settings.
            return SaveFileRead{};
        }
        return failed(errnoText());
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return failed(errnoText());
    }
    if (!S_ISREG(info.st_mode)) {
        return failed("not a regular file");
    }
    if (info.st_size > static_cast<off_t>(kMaxSaveBytes)) {
        return failed("too large");
    }
    // One byte more than allowed tells a file that grew since fstat from one that fits.
    char buffer[kMaxSaveBytes + 1];
    std::size_t size = 0;
    // A file that grew to 257 bytes or more fills the buffer and ends the loop; parseSaveData then
    // refuses it as larger than kMaxSaveBytes, 256.
    while (size < sizeof buffer) {
        const ssize_t n = ::read(file.get(), buffer + size, sizeof buffer - size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return failed(errnoText());
        }
        if (n == 0) {
            break;
        }
        size += static_cast<std::size_t>(n);
    }
    std::string problem;
    const std::optional<SaveData> data = parseSaveData(std::string_view(buffer, size), &problem);
    if (!data) {
        return failed(problem);
    }
    SaveFileRead result;
    result.outcome = SaveFileRead::Outcome::loaded;
    result.data = *data;
    return result;
}

std::optional<std::string> writeSaveFile(const std::string& path, const SaveData& data) {
    const std::string folder = folderOf(path);
    if (!makeFolders(folder)) {
        return "can't make folder " + folder + ": " + errnoText();
    }
    // mkostemp replaces the six X's in place, so temporary then holds the real name for the rename
    // and the unlinks. Sharing path's folder matters because a rename cannot cross file systems.
    std::string temporary = path + ".XXXXXX";
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0) {
        return errnoText();
    }
    const bool written = writeAll(file.get(), formatSaveData(data)) && ::fsync(file.get()) == 0;
    // Kept because close() may change errno. The message below takes this value when the write or
    // fsync failed, and close's own errno when only the close did.
    const int writeError = errno;
    // close() stands first in the test so that it runs even after a failed write.
    if (!file.close() || !written) {
        const std::string why = std::strerror(written ? errno : writeError);
        ::unlink(temporary.c_str());
        return why;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = errnoText();
        ::unlink(temporary.c_str());
        return why;
    }
    // The rename itself lasts once the folder is flushed; a failure here loses nothing new.
    FileDescriptor folderFile(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFile.get() >= 0) {
        ::fsync(folderFile.get());
    }
    return std::nullopt;
}
