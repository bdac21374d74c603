#include "shell/start_alongside.h"

#include <SDL_thread.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "core/library_turn.h"

namespace StartAlongside {

namespace {

// An SDL thread rather than a std::thread: SDL keeps data of its own (its error text) for every
// thread that calls it, and frees it only for threads it made itself.
SDL_Thread* worker = nullptr;
std::atomic<SDL_threadID> workerId{0};  // set by the worker itself, first thing
void (*firstPart)() = nullptr;
void (*secondPart)() = nullptr;
pid_t startedIn = 0;

std::mutex firstPartMutex;
std::condition_variable firstPartDone;
bool firstPartFinished = true;

int run(void* /*unused*/) {
    workerId = SDL_ThreadID();
    LibraryTurn::setBorrower(std::this_thread::get_id());
    firstPart();
    {
        const std::lock_guard<std::mutex> lock(firstPartMutex);
        firstPartFinished = true;
    }
    firstPartDone.notify_all();
    secondPart();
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

void start(void (*first)(), void (*then)()) {
    static const bool registered = std::atexit(waitAtExit) == 0;
    if (!registered || worker != nullptr) {
        first();  // no safe exit: run it here
        then();
        return;
    }
    startedIn = getpid();
    firstPart = first;
    secondPart = then;
    firstPartFinished = false;
    LibraryTurn::lend(LibraryTurn::SharedLibrary::devil);
    LibraryTurn::lend(LibraryTurn::SharedLibrary::sdl);
    worker = SDL_CreateThread(run, "start-up", nullptr);
    if (worker == nullptr) {
        firstPartFinished = true;
        LibraryTurn::giveBack(LibraryTurn::SharedLibrary::devil);
        LibraryTurn::giveBack(LibraryTurn::SharedLibrary::sdl);
        first();  // no thread to be had: run it here
        then();
    }
}

void waitForFirst() {
    std::unique_lock<std::mutex> lock(firstPartMutex);
    firstPartDone.wait(lock, [] { return firstPartFinished; });
    LibraryTurn::giveBack(LibraryTurn::SharedLibrary::devil);
}

void wait() {
    if (worker != nullptr) {
        SDL_WaitThread(worker, nullptr);
        worker = nullptr;
        LibraryTurn::setBorrower(std::thread::id());
    }
    LibraryTurn::giveBack(LibraryTurn::SharedLibrary::devil);
    LibraryTurn::giveBack(LibraryTurn::SharedLibrary::sdl);
}

}  // namespace StartAlongside
