#pragma once

#include <string_view>

// The pieces of the "key=value" text every saved file of the game is written in.
namespace save_text {

enum class NumberRead { number, tooLarge, notNumber };

// Plain decimal digits with no sign and no leading zero, at most nine of them.
NumberRead readNumber(std::string_view digits, int* value);

// Takes the next line, without its "\n", off the front of text; false when no "\n" ends it.
bool takeLine(std::string_view& text, std::string_view* line);

// Lower-case letters, digits, '_' and '.', starting with a letter.
bool isKey(std::string_view key);

// No control characters.
bool isValue(std::string_view value);

}  // namespace save_text
