#pragma once

#include <string>

// Why DevIL failed to decode a picture, in the words of the game's other lines, from the error
// code it left (0 when it left none).
std::string devilProblem(unsigned errorCode);
