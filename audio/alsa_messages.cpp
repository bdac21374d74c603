#include "audio/alsa_messages.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "core/output_lines.h"

namespace {

// Worded as ALSA's own handler words them.
__attribute__((format(printf, 5, 6))) void sayAlsaMessage(const char* file, int line,
                                                          const char* function, int error,
                                                          const char* format, ...) {
    char message[512] = "";
    if (format != nullptr) {
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(message, sizeof message, format, arguments);
        va_end(arguments);
    }
    std::string text = std::string("ALSA lib ") + (file != nullptr ? file : "") + ":" +
                       std::to_string(line) + ":(" + (function != nullptr ? function : "") + ") " +
                       message;
    if (error != 0) {
        text += std::string(": ") + snd_strerror(error);
    }
    OutputLines::warn(text);
}

}  // namespace

void sendAlsaMessagesToOutput() {
    // The library SDL opens later by name is this same one, already loaded with the game.
    snd_lib_error_set_handler(sayAlsaMessage);
}
