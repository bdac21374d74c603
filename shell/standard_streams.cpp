#include "shell/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool isClosed(int fd) {
    return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

}  // namespace

bool openClosedStandardStreams() {
    bool allOpen = true;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (!isClosed(fd)) {
            continue;
        }
        // The lowest free number is this one, as the ones before it are open by now.
        const int opened = open("/dev/null", O_RDWR);
        if (opened < 0) {
            allOpen = false;
        } else if (opened != fd) {
            allOpen = dup2(opened, fd) == fd && allOpen;
            close(opened);
        }
    }
    return allOpen;
}
