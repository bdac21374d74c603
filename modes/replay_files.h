#pragma once

#include <optional>
#include <string>

#include "core/replay_data.h"

// A replay file read whole (never more than kMaxReplayBytes, never blocking on a pipe) and
// parsed; on refusal, nothing, and problem says why in a few words.
std::optional<Replay> loadReplay(const std::string& path, std::string* problem);

// Writes replay over path atomically. Nothing on success, otherwise why not.
std::optional<std::string> saveReplay(const std::string& path, const Replay& replay);

// The modes a replay may name that this game can play back.
bool isPlayableMode(const std::string& mode);

// loadReplay, refusing as well a replay this game can't play back: one recorded by another
// game version, or of a mode it does not know.
std::optional<Replay> loadPlayableReplay(const std::string& path, const std::string& gameVersion,
                                         std::string* problem);
