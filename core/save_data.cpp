/*
 * Reads and writes the settings as key=value lines under a version line, driven by the table
 * saveKeys() builds: an entry holds a key's range, its fallback and the functions that get and set
 * its field in SaveData. parseSaveData refuses the whole text when its structure is broken, but in
 * the current format a bad value only falls back and is noted. formatSaveData walks the same
 * table, so a setting added there is both read and written. Lines with unknown keys travel through
 * otherLines.
 */
#include "core/save_data.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/save_text.h"

namespace {

using save_text::isKey;
using save_text::isValue;
using save_text::NumberRead;
using save_text::readNumber;
using save_text::takeLine;

std::optional<SaveData> refuse(std::string* problem, const char* why) {
    if (problem != nullptr) {
        *problem = why;
    }
    return std::nullopt;
}

// Gives nullptr for a key the table does not have, which parseSaveData takes as a line to carry
// along.
const SaveKey* findKey(std::string_view name) {
    for (const SaveKey& key : saveKeys()) {
        if (name == key.name) {
            return &key;
        }
    }
    return nullptr;
}

// The first format: exactly these three lines, refused as a whole on any fault.
std::optional<SaveData> parseVersion1(std::string_view text, std::string* problem) {
    // Each call consumes a line from text, so the calls must follow the order of the lines. The
    // size test comes first because it makes indexing the '=' valid.
    const auto take = [&text](std::string_view key, std::string_view* value) {
        std::string_view line;
        if (!takeLine(text, &line) || line.size() <= key.size() ||
            line.substr(0, key.size()) != key || line[key.size()] != '=') {
            return false;
        }
        *value = line.substr(key.size() + 1);
        return true;
    };
    std::string_view value;
    SaveData data;
    if (!take("best", &value) || readNumber(value, &data.best) != NumberRead::number) {
        return refuse(problem, "bad best score");
    }
    if (!take("muted", &value) || (value != "0" && value != "1")) {
        return refuse(problem, "bad mute setting");
    }
    data.muted = value == "1";
    if (!text.empty()) {
        return refuse(problem, "unexpected text after the settings");
    }
    // Every setting this format lacks keeps the default SaveData gives it.
    return data;
}

}  // namespace

// Any other speed counts as full speed, as the game clock runs it.
int& SaveData::bestAt(int gameSpeed) {
    return gameSpeed == 50 ? bestAt50 : gameSpeed == 75 ? bestAt75 : best;
}

int SaveData::bestAt(int gameSpeed) const {
    return gameSpeed == 50 ? bestAt50 : gameSpeed == 75 ? bestAt75 : best;
}

namespace {

bool isGameSpeed(int value) {
    return std::find(kGameSpeeds.begin(), kGameSpeeds.end(), value) != kGameSpeeds.end();
}

// The index is a template parameter so that the two lambdas can use it without capturing anything.
template <std::size_t I>
SaveKey playerKey() {
    return {kBindableActions[I].saveKey,
            ' ',
            kKeyInsert,
            kBindableActions[I].defaultKey,
            false,
            false,
            isBindableKeyCode,
            [](const SaveData& d) { return d.keys[I]; },
            [](SaveData& d, int v) { d.keys[I] = v; }};
}

template <std::size_t... I>
void addPlayerKeys(std::vector<SaveKey>& keys, std::index_sequence<I...>) {
    (keys.push_back(playerKey<I>()), ...);
}

// A key already bound to an earlier action falls back; when that clashes as well, the whole
// set does, since the defaults never clash among themselves.
void refuseDoubledKeys(SaveData& data, std::vector<RefusedSetting>& refusals) {
    bool clashes = false;
    for (std::size_t i = 0; i < kBindableCount; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (data.keys[i] == data.keys[j]) {
                refusals.push_back(
                    {kBindableActions[i].saveKey,
                     std::string("already the key of ") + kBindableActions[j].saveKey});
                data.keys[i] = kBindableActions[i].defaultKey;
                break;
            }
        }
        // Looks again after the fallback, because the default just put in may itself belong to an
        // earlier action.
        for (std::size_t j = 0; j < i; ++j) {
            clashes = clashes || data.keys[i] == data.keys[j];
        }
    }
    if (clashes) {
        data.keys = defaultKeys();
    }
}

}  // namespace

// Built once, on the first call, and shared from then on. Its order is the order of the lines
// formatSaveData writes.
const std::vector<SaveKey>& saveKeys() {
    static const std::vector<SaveKey> keys = [] {
        std::vector<SaveKey> table = {
            {"best", 0, kMaxSavedBest, 0, true, true, nullptr,
             [](const SaveData& d) { return d.best; }, [](SaveData& d, int v) { d.best = v; }},
            {"muted", 0, 1, 0, false, true, nullptr,
             [](const SaveData& d) { return d.muted ? 1 : 0; },
             [](SaveData& d, int v) { d.muted = v != 0; }},
            {"best_at_75", 0, kMaxSavedBest, 0, true, false, nullptr,
             [](const SaveData& d) { return d.bestAt75; },
             [](SaveData& d, int v) { d.bestAt75 = v; }},
            {"best_at_50", 0, kMaxSavedBest, 0, true, false, nullptr,
             [](const SaveData& d) { return d.bestAt50; },
             [](SaveData& d, int v) { d.bestAt50 = v; }},
            {"music_volume", 0, kLoudest, kLoudest, false, false, nullptr,
             [](const SaveData& d) { return d.musicVolume; },
             [](SaveData& d, int v) { d.musicVolume = v; }},
            {"effects_volume", 0, kLoudest, kLoudest, false, false, nullptr,
             [](const SaveData& d) { return d.effectsVolume; },
             [](SaveData& d, int v) { d.effectsVolume = v; }},
            {"game_speed", 50, kFullSpeed, kFullSpeed, false, false, isGameSpeed,
             [](const SaveData& d) { return d.speed; }, [](SaveData& d, int v) { d.speed = v; }},
            {"game_mode", kFirstGameMode, kLastGameMode, kFirstGameMode, false, false, nullptr,
             [](const SaveData& d) { return d.mode; }, [](SaveData& d, int v) { d.mode = v; }},
        };
        addPlayerKeys(table, std::make_index_sequence<kBindableCount>());
        return table;
    }();
    return keys;
}

std::optional<SaveData> parseSaveData(std::string_view text, std::string* problem,
                                      std::vector<RefusedSetting>* refused) {
    if (text.size() > kMaxSaveBytes) {
        return refuse(problem, "too large");
    }
    std::string_view line;
    int version = 0;
    // The eight characters are exactly "version="; substr on a shorter line gives what there is
    // and the comparison fails.
    if (!takeLine(text, &line) || line.substr(0, 8) != "version=") {
        return refuse(problem, "not a save file");
    }
    if (readNumber(line.substr(8), &version) != NumberRead::number ||
        (version != 1 && version != kSaveVersion)) {
        return refuse(problem, "unknown version");
    }
    if (version == 1) {
        return parseVersion1(text, problem);
    }

    SaveData data;
    std::vector<RefusedSetting> refusals;
    // Starting with "version" makes a second version line a duplicate. The set holds views into
    // text, which stays alive throughout the call.
    std::set<std::string_view> seen = {"version"};
    while (!text.empty()) {
        if (!takeLine(text, &line)) {
            return refuse(problem, "last line not ended");
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            return refuse(problem, "a line is not key=value");
        }
        const std::string_view name = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (!isKey(name) || !isValue(value)) {
            return refuse(problem, "a line is not key=value");
        }
        // Unknown keys are checked for doubles too, since this comes before the lookup.
        if (!seen.insert(name).second) {
            return refuse(problem, "a key appears twice");
        }
        const SaveKey* key = findKey(name);
        if (key == nullptr) {
            // Kept word for word, so that formatSaveData can write the line back.
            data.otherLines.append(line).append("\n");
            continue;
        }
        int number = 0;
        const NumberRead read = readNumber(value, &number);
        // The number must lie in the range and also pass the key's own test, if it has one, for
        // values with gaps between them.
        if (read == NumberRead::number && number >= key->min && number <= key->max &&
            (key->allows == nullptr || key->allows(number))) {
            key->set(data, number);
        } else {
            key->set(data, key->fallback);
            refusals.push_back({std::string(name),
                                read == NumberRead::notNumber ? "not a number" : "out of range"});
        }
    }
    // Has to wait until all lines are read, since a clash depends on the whole set of keys and not
    // on one line.
    refuseDoubledKeys(data, refusals);
    if (refused != nullptr) {
        // Adds to what the caller's list already holds, and only on success; a refused text leaves
        // the list alone.
        refused->insert(refused->end(), refusals.begin(), refusals.end());
    }
    return data;
}

std::string formatSaveData(const SaveData& data) {
    std::string text = "version=" + std::to_string(kSaveVersion) + "\n";
    for (const SaveKey& key : saveKeys()) {
        // Brings the value into the range parseSaveData accepts, so a volume of -5 is written as
        // 0. A value inside the range that the key's own test rejects becomes the fallback.
        int value = std::clamp(key.get(data), key.min, key.max);
        if (key.allows != nullptr && !key.allows(value)) {
            value = key.fallback;
        }
        // A setting at its fallback is left out unless the key is always written.
        if (key.alwaysWritten || value != key.fallback) {
            text += std::string(key.name) + "=" + std::to_string(value) + "\n";
        }
    }
    // Whole lines only, so what is written always reads back.
    std::string_view others = data.otherLines;
    std::string_view line;
    // The 1 is for the newline. The loop ends at the first line that would pass the limit, so any
    // shorter lines after it are left out as well.
    while (takeLine(others, &line) && text.size() + line.size() + 1 <= kMaxSaveBytes) {
        text.append(line).append("\n");
    }
    return text;
}
