/*
 * Turns a DevIL error code into a phrase that says why a picture failed to decode, with one
 * wording for codes that mean the same to a reader and the bare number for the rest.
 */
#include "render/devil_problem.h"

#include <IL/il.h>

#include <cstdio>

std::string devilProblem(unsigned errorCode) {
    switch (errorCode) {
        case IL_LIB_PNG_ERROR:
            return "libpng could not decode it";
        case IL_LIB_JPEG_ERROR:
            return "libjpeg could not decode it";
        case IL_OUT_OF_MEMORY:
            return "ran out of memory while decoding it";
        case IL_FORMAT_NOT_SUPPORTED:
        case IL_INVALID_CONVERSION:
            return "its kind of pixels cannot be decoded";
        case IL_ILLEGAL_FILE_VALUE:
        case IL_INVALID_FILE_HEADER:
        case IL_BAD_DIMENSIONS:
            return "holds values the decoder refuses";
        case IL_FILE_READ_ERROR:
            return "ends before its pixels do";
        case 0:
            return "the decoder failed without saying why";
        default:
            break;
    }
    char code[64];
    // At least four hex digits, so 0x50B reads 0x050B; even eight digits fit the 64 bytes.
    std::snprintf(code, sizeof code, "the decoder failed (DevIL error 0x%04X)", errorCode);
    return code;
}
