#include "shell/start_alongside.h"

#include <SDL_thread.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace StartAlongside {

namespace {

// An SDL thread rather than a std::thread: SDL keeps data of its own (its error text) for every
// thread that calls it, and frees it only for threads it made itself.
SDL_Thread* worker = nullptr;
std::atomic<SDL_threadID> workerId{0};  // set by the worker itself, first thing
void (*firstPart)() = nullptr;
void (*secondPart)() = nullptr;
pid_t startedIn = 0;

std::atomic<std::thread::id> workerThread{};
// Whether the start-up thread has the library now.
std::atomic<bool> devilLent{false};
std::atomic<bool> sdlLent{false};

std::mutex firstPartMutex;
std::condition_variable firstPartDone;
bool firstPartFinished = true;

int run(void* /*unused*/) {
    workerId = SDL_ThreadID();
    workerThread = std::this_thread::get_id();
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
    devilLent = true;
    sdlLent = true;
    worker = SDL_CreateThread(run, "start-up", nullptr);
    if (worker == nullptr) {
        firstPartFinished = true;
        devilLent = false;
        sdlLent = false;
        first();  // no thread to be had: run it here
        then();
    }
}

void waitForFirst() {
    std::unique_lock<std::mutex> lock(firstPartMutex);
    firstPartDone.wait(lock, [] { return firstPartFinished; });
    devilLent = false;
}

void wait() {
    if (worker != nullptr) {
        SDL_WaitThread(worker, nullptr);
        worker = nullptr;
        workerThread = std::thread::id();
    }
    devilLent = false;
    sdlLent = false;
}

void checkTurn(SharedLibrary library) {
    const bool lent = library == SharedLibrary::devil ? devilLent.load() : sdlLent.load();
    const bool onWorker = std::this_thread::get_id() == workerThread.load();
    if (lent != onWorker) {
        std::fprintf(stderr, "chutewise: %s used on the %s thread out of its turn\n",
                     library == SharedLibrary::devil ? "DevIL" : "SDL",
                     onWorker ? "start-up" : "main");
        std::abort();
    }
}

}  // namespace StartAlongside
