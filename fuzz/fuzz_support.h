#pragma once

// What the fuzz targets share: a hidden window for their OpenGL context, and a scratch folder
// where each input is written as the file the game would read.
#include <GL/freeglut.h>

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace fuzzsupport {

// Needs an X display (make fuzz and the test suite start one).
inline void openHiddenWindow(int* argc, char** argv) {
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE);
    glutInitWindowSize(200, 150);
    glutCreateWindow("chutewise-fuzz");
    glutHideWindow();
}

// Lines the game writes about bad files, one or more per input: nobody reads them here.
inline void silenceStandardOutput() {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::abort();
    }
}

// A folder of this process's own where each input is written as the file the game would read;
// it goes, with what is in it, when the process ends.
class ScratchFolder {
public:
    ScratchFolder() {
        if (mkdtemp(folder_.data()) == nullptr) {
            std::abort();
        }
    }
    ~ScratchFolder() {
        for (const std::string& path : written_) {
            unlink(path.c_str());
        }
        rmdir(folder_.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Writes bytes to name in the folder, replacing what was there; returns its path.
    std::string write(const char* name, const uint8_t* data, std::size_t size) {
        std::string path = folder_ + "/" + name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size) ||
            std::fclose(file) != 0) {
            std::abort();
        }
        written_.insert(path);
        return path;
    }

private:
    std::string folder_ = "/tmp/chutewise-fuzz.XXXXXX";
    std::set<std::string> written_;
};

}  // namespace fuzzsupport
