/*
 * Deletes old temporary files from a folder. Both public functions pass removeStale a test for
 * names; it lists the folder, applies the test, and then checks file type and age before
 * unlinking. Nothing is kept between calls, and a file that can't be examined or removed is passed
 * over and not counted.
 */
#include "core/stale_temporaries.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

constexpr std::size_t kRandomPart = 6;

// The exact length is checked first, so the index of the dot is in range. For "scores" the stem is
// 7, and "scores.Ab12x9" has the 13 characters needed.
bool isTemporaryOf(const std::string& name, const std::string& savedName) {
    const std::size_t stem = savedName.size() + 1;
    if (name.size() != stem + kRandomPart || name.compare(0, savedName.size(), savedName) != 0 ||
        name[savedName.size()] != '.') {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// "<name>.XXXXXX" for a name that ends in suffix and has something before it.
bool isTemporaryEndingIn(const std::string& name, const std::string& suffix) {
    // The subtractions below rely on this. With ".replay" a name needs more than 6 + 1 + 7 = 14
    // characters, so ".replay.Ab12x9" is refused and "a.replay.Ab12x9" is not.
    if (name.size() <= kRandomPart + 1 + suffix.size()) {
        return false;
    }
    const std::string savedName = name.substr(0, name.size() - kRandomPart - 1);
    return savedName.compare(savedName.size() - suffix.size(), suffix.size(), suffix) == 0 &&
           isTemporaryOf(name, savedName);
}

// unique_ptr does not call its deleter for null, so a failed opendir never reaches closedir.
struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

template <typename IsOurs>
int removeStale(const std::string& folder, std::time_t now, int olderThanSeconds,
                const IsOurs& isOurs) {
    const std::unique_ptr<DIR, FolderCloser> listing(::opendir(folder.c_str()));
    if (!listing) {
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(listing.get())) {
        // Copied because the next readdir may overwrite the entry.
        const std::string name = entry->d_name;
        if (!isOurs(name)) {
            continue;
        }
        std::string path = folder;
        path.append("/").append(name);
        struct stat info {};
        // A temporary being written right now by another game is young: it stays.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            now - info.st_mtime > olderThanSeconds && ::unlink(path.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace

int removeStaleTemporaries(const std::string& folder, const std::vector<std::string>& savedNames,
                           std::time_t now, int olderThanSeconds) {
    return removeStale(folder, now, olderThanSeconds, [&](const std::string& name) {
        // With no saved names nothing matches, and nothing is removed.
        return std::any_of(savedNames.begin(), savedNames.end(),
                           [&](const std::string& saved) { return isTemporaryOf(name, saved); });
    });
}

int removeStaleTemporariesEndingIn(const std::string& folder, const std::string& savedSuffix,
                                   std::time_t now, int olderThanSeconds) {
    return removeStale(folder, now, olderThanSeconds, [&](const std::string& name) {
        return isTemporaryEndingIn(name, savedSuffix);
    });
}
