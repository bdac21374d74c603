#include "shell/start_alongside.h"

#include <SDL_thread.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace StartAlongside {

namespace {

// An SDL thread rather than a std::thread: SDL keeps data of its own (its error text) for every
// thread that calls it, and frees it only for threads it made itself.
SDL_Thread* worker = nullptr;
std::atomic<SDL_threadID> workerId{0};  // set by the worker itself, first thing
void (*pending)() = nullptr;
pid_t startedIn = 0;

int run(void* /*unused*/) {
    workerId = SDL_ThreadID();
    pending();
    return 0;
}

// Registered before the thread starts, so it runs before the static objects that were built
// before it are destroyed. A child that the work forks and that exits through exit() is the
// worker itself, in another process: it has nothing to wait for.
void waitAtExit() {
    if (getpid() == startedIn && worker != nullptr && SDL_ThreadID() != workerId) {
        wait();
    }
}

}  // namespace

void start(void (*work)()) {
    static const bool registered = std::atexit(waitAtExit) == 0;
    if (!registered || worker != nullptr) {
        work();  // no safe exit: run it here
        return;
    }
    startedIn = getpid();
    pending = work;
    worker = SDL_CreateThread(run, "start-up", nullptr);
    if (worker == nullptr) {
        work();  // no thread to be had: run it here
    }
}

void wait() {
    if (worker != nullptr) {
        SDL_WaitThread(worker, nullptr);
        worker = nullptr;
    }
}

}  // namespace StartAlongside
