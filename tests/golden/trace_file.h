#pragma once

#include <string>

#include "golden/golden_trace.h"

namespace golden {

// The trace as a gzip file. Each field is stored XORed with what it is expected to be from
// the box one frame earlier, so that mostly zeros are left to compress.
// Both return false with a one-line reason in *error.
bool writeTraceFile(const std::string& path, const Trace& trace, std::string* error);
bool readTraceFile(const std::string& path, Trace* trace, std::string* error);

}  // namespace golden
