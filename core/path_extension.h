#pragma once

// True when path ends in extension (".png", ".wav", ...), in any case; false for a null path.
bool hasExtension(const char* path, const char* extension);
