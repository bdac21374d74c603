// Linked into the instrumented builds only. Mesa unloads the drivers it probes, and at exit
// the one it used; LeakSanitizer then cannot name the library of what they leaked, and no
// suppression can match it. With unloading turned into a no-op every leak keeps its library.
extern "C" int dlclose(void*) {
    return 0;
}
