#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "render/picture_header.h"

// No picture of ours comes near these; anything beyond them is not worth decoding.
constexpr uint32_t kMaxPictureSide = 4096;
constexpr std::size_t kMaxPictureFileBytes = 64u << 20;

// Starts DevIL the first time it is called. Every call first checks that the calling thread
// has DevIL's turn (LibraryTurn), and everything that uses DevIL calls it first.
void initDevIL();

// The pixels of one picture file, decoded by DevIL into an image of its own. The header is
// checked first, so a file of the wrong type or of a size the game cannot use never reaches
// the decoder. Needs no OpenGL; the upload is the texture's job.
class DecodedPicture {
public:
    DecodedPicture(const unsigned char* bytes, std::size_t size, PictureType type,
                   uint32_t maxSide);
    // Takes over a DevIL image decoded before (see release()).
    explicit DecodedPicture(unsigned image);
    ~DecodedPicture();
    DecodedPicture(const DecodedPicture&) = delete;
    DecodedPicture& operator=(const DecodedPicture&) = delete;

    bool ok() const { return ok_; }
    // Why the picture did not decode; empty when it did.
    const std::string& problem() const { return problem_; }
    // The picture's size in pixels; 0 when it did not decode.
    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    // Makes this DevIL's current image (it is after construction).
    void bind() const;
    // Hands the decoded image over to the caller, who must delete it; 0 when there is none.
    unsigned release();

private:
    unsigned image_ = 0;
    bool ok_ = false;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    std::string problem_;
};

// The picture file at path, read if it is a plain file within kMaxPictureFileBytes, and
// decoded as the type its name promises; null when it could not be read. problem is set to
// why it was refused or did not decode; empty when it decoded.
std::unique_ptr<DecodedPicture> readPicture(const char* path, uint32_t maxSide,
                                            std::string& problem);
