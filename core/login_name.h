#pragma once

#include <string>

// The name the player logged in with, from the password database or else $USER; empty when
// neither gives one.
std::string loginName();
