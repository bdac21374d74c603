// Closed standard streams are opened on /dev/null, in a child process each, so the test's own
// streams stay as they are.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "shell/standard_streams.h"

namespace {

struct ClosedCase {
    const char* name;
    std::vector<int> closed;
};

void PrintTo(const ClosedCase& c, std::ostream* os) {
    *os << c.name;
}

bool isDevNull(int fd) {
    struct stat null {};
    struct stat opened {};
    return stat("/dev/null", &null) == 0 && fstat(fd, &opened) == 0 &&
           opened.st_rdev == null.st_rdev && S_ISCHR(opened.st_mode);
}

// The child's exit code: 0 when every closed stream is /dev/null afterwards, the others are
// what they were, and the next file opened takes a number above the three.
int checkInChild(const std::vector<int>& closed) {
    struct stat before[3]{};
    for (int fd = 0; fd < 3; ++fd) {
        fstat(fd, &before[fd]);
    }
    for (const int fd : closed) {
        close(fd);
    }
    if (!openClosedStandardStreams()) {
        return 1;
    }
    for (int fd = 0; fd < 3; ++fd) {
        bool wasClosed = false;
        for (const int c : closed) {
            wasClosed = wasClosed || c == fd;
        }
        struct stat now {};
        if (fstat(fd, &now) != 0) {
            return 2;
        }
        if (wasClosed ? !isDevNull(fd)
                      : now.st_ino != before[fd].st_ino || now.st_dev != before[fd].st_dev) {
            return 3;
        }
    }
    const int next = open("/dev/null", O_RDONLY);
    return next > 2 ? 0 : 4;
}

class StandardStreams : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(StandardStreams, ClosedOnesAreOpenedOnDevNull) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        _exit(checkInChild(GetParam().closed));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StandardStreams,
                         ::testing::Values(ClosedCase{"None", {}}, ClosedCase{"Input", {0}},
                                           ClosedCase{"Output", {1}}, ClosedCase{"Error", {2}},
                                           ClosedCase{"OutputAndError", {1, 2}},
                                           ClosedCase{"InputAndError", {0, 2}},
                                           ClosedCase{"All", {0, 1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
