/*
 * Turns the saved settings into text and back. parseSaveData walks a view over the text: each
 * takeLine cuts one line off its front, so the keys must be asked for in the order formatSaveData
 * writes them, and whatever is left at the end is an error.
 */
#include "core/save_data.h"

#include <algorithm>

namespace {

// Takes "key=value\n" off the front of text; false when the next line is not that key's.
bool takeLine(std::string_view& text, std::string_view key, std::string_view* value) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
        return false;
    }
    const std::string_view line = text.substr(0, end);
    // The length test comes first so that line[key.size()] exists: for the key "best", the line
    // "best" stops here, while "best=" passes with an empty value that readNumber refuses.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') {
        return false;
    }
    *value = line.substr(key.size() + 1);
    text.remove_prefix(end + 1);
    return true;
}

// Plain decimal digits with no sign and no leading zero, at most max; -1 otherwise.
int readNumber(std::string_view digits, int max) {
    // Nine digits give at most 999999999, so the sum below cannot overflow an int.
    if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) {
        return -1;
    }
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value <= max ? value : -1;
}

std::optional<SaveData> refuse(std::string* problem, const char* why) {
    if (problem != nullptr) {
        *problem = why;
    }
    return std::nullopt;
}

}  // namespace

std::optional<SaveData> parseSaveData(std::string_view text, std::string* problem) {
    if (text.size() > kMaxSaveBytes) {
        return refuse(problem, "too large");
    }
    std::string_view value;
    if (!takeLine(text, "version", &value)) {
        return refuse(problem, "not a save file");
    }
    // A malformed number reads as -1, which differs from kSaveVersion and so is refused here too.
    if (readNumber(value, kMaxSavedBest) != kSaveVersion) {
        return refuse(problem, "unknown version");
    }
    SaveData data;
    if (!takeLine(text, "best", &value) || (data.best = readNumber(value, kMaxSavedBest)) < 0) {
        return refuse(problem, "bad best score");
    }
    if (!takeLine(text, "muted", &value) || (value != "0" && value != "1")) {
        return refuse(problem, "bad mute setting");
    }
    data.muted = value == "1";
    if (!text.empty()) {
        return refuse(problem, "unexpected text after the settings");
    }
    return data;
}

std::string formatSaveData(const SaveData& data) {
    // A best of -5 is written as 0, since parseSaveData would refuse the whole text over a minus
    // sign.
    return "version=" + std::to_string(kSaveVersion) + "\n" +
           "best=" + std::to_string(std::clamp(data.best, 0, kMaxSavedBest)) + "\n" +
           "muted=" + (data.muted ? "1" : "0") + "\n";
}
