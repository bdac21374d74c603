/*
 * Keeps one lent flag for each library and one borrower id for both, all atomic because the
 * threads share them. A check passes when flag and thread agree: lent and on the borrower, or not
 * lent and on another thread.
 */
#include "core/library_turn.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace LibraryTurn {

namespace {

// The facts are about the libraries, which are process-wide: so are these.
std::atomic<std::thread::id> borrowerThread{};
std::atomic<bool> devilLent{false};
std::atomic<bool> sdlLent{false};

std::atomic<bool>& lentFlag(SharedLibrary library) {
    return library == SharedLibrary::devil ? devilLent : sdlLent;
}

}  // namespace

void lend(SharedLibrary library) {
    lentFlag(library) = true;
}

void giveBack(SharedLibrary library) {
    lentFlag(library) = false;
}

void setBorrower(std::thread::id borrower) {
    borrowerThread = borrower;
}

void check(SharedLibrary library) {
    const bool lent = lentFlag(library).load();
    // A default id equals no running thread's, so with no borrower set every caller counts as
    // another thread.
    const bool onBorrower = std::this_thread::get_id() == borrowerThread.load();
    if (lent != onBorrower) {
        std::fprintf(stderr, "chutewise: %s used on the %s thread out of its turn\n",
                     library == SharedLibrary::devil ? "DevIL" : "SDL",
                     onBorrower ? "start-up" : "main");
        std::abort();
    }
}

}  // namespace LibraryTurn
