#include "modes/instances.h"

#include "modes/first_state.h"
#include "render/texture_cache.h"

// Built in this order before main: the live mode first (its sounds, loaded later by
// loadSounds on the start-up thread, are its to close), then the other screens, then the texture
// cache's table, so that exit tears them down the other way round and the sound closes last.
LiveMode liveMode("live");
StartState startState;
EndState endState;
ReplayMode replayMode;
SettingsState settingsState;
namespace {
const bool textureTableBuilt = (TextureCache::table(), true);
}

State& firstState() {
    return startState;
}

const char* const kFirstPicture = StartState::kSplashPicture;
