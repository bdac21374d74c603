/*
 * Splits and checks the pieces of "key=value" text without copying: lines are views into the
 * caller's text, which must outlive them.
 */
#include "core/save_text.h"

#include <algorithm>

namespace save_text {

NumberRead readNumber(std::string_view digits, int* value) {
    // "0" is a number, but "" and "07" are not.
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) {
        return NumberRead::notNumber;
    }
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return NumberRead::notNumber;
    }
    // Nine digits always fit an int.
    if (digits.size() > 9) {
        // 999999999 is still read, while 1000000000 ends here with *value untouched.
        return NumberRead::tooLarge;
    }
    *value = 0;
    for (const char c : digits) {
        *value = *value * 10 + (c - '0');
    }
    return NumberRead::number;
}

bool takeLine(std::string_view& text, std::string_view* line) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
        return false;
    }
    *line = text.substr(0, end);
    // "a=1\nb=2\n" gives "a=1" and leaves "b=2\n" for the next call.
    text.remove_prefix(end + 1);
    return true;
}

bool isKey(std::string_view key) {
    if (key.empty() || key[0] < 'a' || key[0] > 'z') {
        return false;
    }
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    });
}

bool isValue(std::string_view value) {
    return std::none_of(value.begin(), value.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; the cast lets UTF-8 text through.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

}  // namespace save_text
