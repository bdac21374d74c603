#include "shell/start_alongside.h"

#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace StartAlongside {

namespace {

std::thread worker;
pid_t startedIn = 0;

// Registered before the thread starts, so it runs before the static objects that were built
// before it are destroyed. A child that the work forks and that exits through exit() is the
// worker itself, in another process: it has nothing to wait for.
void waitAtExit() {
    if (getpid() == startedIn && worker.joinable() &&
        worker.get_id() != std::this_thread::get_id()) {
        worker.join();
    }
}

}  // namespace

void start(void (*work)()) {
    static const bool registered = std::atexit(waitAtExit) == 0;
    if (!registered || worker.joinable()) {
        work();  // no safe exit: run it here
        return;
    }
    startedIn = getpid();
    worker = std::thread(work);
}

void wait() {
    if (worker.joinable()) {
        worker.join();
    }
}

}  // namespace StartAlongside
