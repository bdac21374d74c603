/*
 * Reads the settings file into a SaveFileRead and replaces saved files through a temporary and a
 * rename. Reading goes through the replaceable calls in SaveFile::detail, checks type and size on
 * the open descriptor and hands the bytes to parseSaveData. Writing makes the folder, fills and
 * flushes a temporary beside the target, renames it over the target and then flushes the folder.
 * Failures come back as text made from errno, so that text must be taken before another call can
 * change errno.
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

std::string errnoText() {
    return std::strerror(errno);
}

// "settings" gives ".", "/settings" gives "/" and "/a/settings" gives "/a".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// mkdir -p with mode 0700 for what it creates.
bool makeFolders(const std::string& folder) {
    // The search starts at 1 so that a leading slash doesn't yield an empty prefix. "/a/b" makes
    // "/a" first and then, once no slash is left, "/a/b" itself.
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

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than it was offered, so each round goes on from done.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too, or the loop could spin without progress.
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

SaveFileRead refused(SaveFileRead::Outcome outcome, std::string problem) {
    SaveFileRead result;
    result.outcome = outcome;
    result.problem = std::move(problem);
    return result;
}

SaveFileRead unreadable(std::string problem) {
    return refused(SaveFileRead::Outcome::unreadable, std::move(problem));
}

}  // namespace

namespace SaveFile::detail {
SaveFileCalls* calls = &systemSaveFileCalls();
}  // namespace SaveFile::detail

SaveFileRead readSaveFile(const std::string& path) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    FileDescriptor file(SaveFile::detail::calls->openFile(
        path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        // ENOTDIR: a file stands where a folder on the way should be, so nothing is there.
        if (errno == ENOENT || errno == ENOTDIR) {
            return SaveFileRead{};
        }
        return unreadable(errnoText());
    }
    struct stat info {};
    // Asking the descriptor rather than the path means the file checked is the one read, even if
    // another game renames a new file into place meanwhile.
    if (::fstat(file.get(), &info) != 0) {
        return unreadable(errnoText());
    }
    if (!S_ISREG(info.st_mode)) {
        return unreadable("not a regular file");
    }
    if (info.st_size > static_cast<off_t>(kMaxSaveBytes)) {
        return refused(SaveFileRead::Outcome::damaged, "too large");
    }
    // One byte more than allowed tells a file that grew since fstat from one that fits.
    std::string buffer(kMaxSaveBytes + 1, '\0');
    std::size_t size = 0;
    // A read may return less than asked, so this goes on until the end of the file or a full
    // buffer.
    while (size < buffer.size()) {
        const ssize_t n = SaveFile::detail::calls->readFile(file.get(), buffer.data() + size,
                                                            buffer.size() - size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return unreadable(errnoText());
        }
        if (n == 0) {
            break;
        }
        size += static_cast<std::size_t>(n);
    }
    SaveFileRead result;
    const std::string_view text(buffer.data(), size);
    const std::optional<SaveData> data = parseSaveData(text, &result.problem, &result.refused);
    // The parser has already filled in the problem. The data stays at its defaults, and the single
    // refusals are dropped because the file is refused as a whole.
    if (!data) {
        result.outcome = SaveFileRead::Outcome::damaged;
        result.refused.clear();
        return result;
    }
    result.outcome = SaveFileRead::Outcome::loaded;
    result.data = *data;
    return result;
}

std::optional<std::string> setAsideSaveFile(const std::string& path) {
    constexpr int kMostNames = 100;
    // Number 1 tries path.bad, 2 tries path.2.bad, and so on up to path.100.bad. When all are
    // taken, nothing is moved.
    for (int number = 1; number <= kMostNames; ++number) {
        const std::string name =
            number == 1 ? path + ".bad" : path + "." + std::to_string(number) + ".bad";
        struct stat info {};
        // lstat also finds a link whose target is gone, so such a name counts as taken.
        if (::lstat(name.c_str(), &info) == 0) {
            continue;
        }
        // Free a moment ago; the callers hold the save lock, so no other game takes it now.
        if (errno == ENOENT && ::rename(path.c_str(), name.c_str()) == 0) {
            return name;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> makeSaveFolder(const std::string& folder) {
    if (!makeFolders(folder)) {
        return "can't make folder " + folder + ": " + errnoText();
    }
    return std::nullopt;
}

std::optional<std::string> writeSaveFile(const std::string& path, const SaveData& data) {
    return writeFileAtomically(path, formatSaveData(data));
}

std::optional<std::string> writeFileAtomically(const std::string& path, const std::string& bytes) {
    const std::string folder = folderOf(path);
    if (auto problem = makeSaveFolder(folder)) {
        return problem;
    }
    // The same folder means the same file system, which rename needs. mkostemp overwrites the X's
    // in this string, so afterwards it holds the real name for the rename and the unlinks.
    std::string temporary = path + ".XXXXXX";
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0) {
        return errnoText();
    }
    // The bytes must be on disk before the rename; otherwise a crash could leave path naming an
    // incomplete file.
    const bool written = writeAll(file.get(), bytes) && ::fsync(file.get()) == 0;
    // Kept now because closing the file may change errno.
    const int writeError = errno;
    // close stands first in the test so that it runs even after a failed write.
    if (!file.close() || !written) {
        const std::string why = std::strerror(written ? errno : writeError);
        ::unlink(temporary.c_str());
        return why;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // The text is taken before unlink, which may set errno itself.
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
