#include "render/picture_decoder.h"

#include <IL/il.h>

#include <climits>

#include "core/file_bytes.h"
#include "core/library_turn.h"
#include "render/devil_problem.h"

namespace {

// DevIL keeps failures on a small stack of its own, the latest on top. All are taken off, so
// the next picture starts clean; the first one raised tells best what went wrong.
unsigned takeErrors() {
    unsigned first = IL_NO_ERROR;
    for (ILenum error = ilGetError(); error != IL_NO_ERROR; error = ilGetError()) {
        first = error;
    }
    return first;
}

}  // namespace

void initDevIL() {
    LibraryTurn::check(LibraryTurn::SharedLibrary::devil);
    static bool ready = false;
    if (!ready) {
        ilInit();
        ready = true;
    }
}

DecodedPicture::DecodedPicture(const unsigned char* bytes, std::size_t size, PictureType type,
                               uint32_t maxSide) {
    const PictureHeader header = readPictureHeader(bytes, size, type, maxSide);
    if (!header.ok) {
        problem_ = header.problem;
        return;
    }
    if (size > UINT_MAX) {
        problem_ = "is too large";
        return;
    }
    initDevIL();
    takeErrors();
    ilGenImages(1, &image_);
    ilBindImage(image_);
    // The type is named, never guessed, so no other decoder of DevIL's ever sees the bytes.
    const ILenum ilType = type == PictureType::png ? IL_PNG : IL_JPG;
    const bool decoded = ilLoadL(ilType, bytes, static_cast<ILuint>(size)) == IL_TRUE;
    const unsigned error = takeErrors();
    if (!decoded) {
        problem_ = devilProblem(error);
        return;
    }
    // The decoder must agree with the header that was checked.
    if (static_cast<uint32_t>(ilGetInteger(IL_IMAGE_WIDTH)) != header.width ||
        static_cast<uint32_t>(ilGetInteger(IL_IMAGE_HEIGHT)) != header.height) {
        problem_ = "decodes to another size than its header gives";
        return;
    }
    ok_ = true;
    width_ = header.width;
    height_ = header.height;
}

DecodedPicture::DecodedPicture(unsigned image) : image_(image), ok_(image != 0) {
    initDevIL();
    if (ok_) {
        ilBindImage(image_);
        width_ = static_cast<uint32_t>(ilGetInteger(IL_IMAGE_WIDTH));
        height_ = static_cast<uint32_t>(ilGetInteger(IL_IMAGE_HEIGHT));
    }
}

DecodedPicture::~DecodedPicture() {
    if (image_ != 0) {
        initDevIL();
        ilDeleteImages(1, &image_);
    }
}

void DecodedPicture::bind() const {
    initDevIL();
    ilBindImage(image_);
}

unsigned DecodedPicture::release() {
    const unsigned image = ok_ ? image_ : 0;
    if (ok_) {
        // With image_ at 0 the destructor leaves the caller's image alone, and a second release
        // returns 0.
        image_ = 0;
        ok_ = false;
    }
    return image;
}

std::unique_ptr<DecodedPicture> readPicture(const char* path, uint32_t maxSide,
                                            std::string& problem) {
    const FileBytes file = readFileBytes(path, kMaxPictureFileBytes);
    if (!file.ok) {
        problem = file.missing ? "is missing" : file.problem;
        return nullptr;
    }
    auto picture = std::make_unique<DecodedPicture>(file.bytes.data(), file.bytes.size(),
                                                    pictureTypeOfPath(path), maxSide);
    problem = picture->problem();
    return picture;
}
