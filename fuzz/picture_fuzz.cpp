// Picture file bytes through the game's own texture loading, as img/x.png and as img/x.jpg:
// the file read, the header check, DevIL's decode and the upload. Whatever it made of them,
// no DevIL image and no OpenGL error may be left behind.
#include <GL/gl.h>
#include <IL/il.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "fuzz_support.h"
#include "render/picture_decoder.h"
#include "render/texture.h"

namespace {

fuzzsupport::ScratchFolder& scratch() {
    static fuzzsupport::ScratchFolder folder;
    return folder;
}

// The name DevIL hands out next: it reuses the names of deleted images, so it changes only
// when an image was left behind.
ILuint nextImageName() {
    ILuint name = 0;
    ilGenImages(1, &name);
    ilDeleteImages(1, &name);
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::openHiddenWindow(argc, *argv);
    fuzzsupport::silenceStandardOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initDevIL();
    const ILuint before = nextImageName();
    for (const char* name : {"x.png", "x.jpg"}) {
        const std::string path = scratch().write(name, data, size);
        Texture texture;
        const int id = texture.load(path.c_str());
        if ((id < 0) != (texture.path == nullptr) || glGetError() != GL_NO_ERROR) {
            std::abort();
        }
        if (id >= 0) {
            const GLuint uploaded = static_cast<GLuint>(id);
            glDeleteTextures(1, &uploaded);
        }
    }
    if (nextImageName() != before) {
        std::abort();  // an image outlived its load
    }
    return 0;
}
