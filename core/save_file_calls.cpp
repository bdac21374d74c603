/*
 * Passes opening and reading straight on to the system, through one shared object that is made at
 * the first call and reused afterwards.
 */
#include "core/save_file_calls.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

class SystemSaveFileCalls final : public SaveFileCalls {
public:
    int openFile(const char* path, int flags) override { return ::open(path, flags); }
    ssize_t readFile(int fd, void* buffer, std::size_t size) override {
        return ::read(fd, buffer, size);
    }
};

}  // namespace

SaveFileCalls& systemSaveFileCalls() {
    static SystemSaveFileCalls calls;
    return calls;
}
