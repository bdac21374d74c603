// Leaks one object of ours on purpose. Run with the suppressions of tools/lsan.supp, which
// name only system libraries, LeakSanitizer must still report it.
#include <cstdio>

#include "core/save_data.h"

SaveData* volatile lastSettings = nullptr;

int main() {
    lastSettings = new SaveData{};
    lastSettings = nullptr;  // the only pointer to it, gone
    std::puts("one SaveData left behind");
    return 0;
}
