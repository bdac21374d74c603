#pragma once

#include <ctime>
#include <string>
#include <vector>

// A rewrite killed between making its temporary file and renaming it leaves the temporary
// behind. Removes from folder the regular files named "<name>.XXXXXX" (six letters or
// digits, as mkstemp makes them) for each name in savedNames, when they were last changed
// more than olderThanSeconds before now. Returns how many were removed.
int removeStaleTemporaries(const std::string& folder, const std::vector<std::string>& savedNames,
                           std::time_t now, int olderThanSeconds);

// The same for a folder of files whose names vary but all end in savedSuffix (".replay"):
// the temporaries of "<anything>" + savedSuffix.
int removeStaleTemporariesEndingIn(const std::string& folder, const std::string& savedSuffix,
                                   std::time_t now, int olderThanSeconds);

// A write takes milliseconds; a temporary this old belongs to no write still going on.
constexpr int kStaleTemporarySeconds = 60;
