#include "modes/instances.h"

#include "modes/first_state.h"
#include "render/texture_cache.h"

// Built in this order before main: the live mode first (its sound manager, which main fills
// later), then the two screens, then the texture cache's table, so that exit tears them down
// the other way round and the sound system closes last.
LiveMode liveMode("live");
StartState startState;
EndState endState;
namespace {
const bool textureTableBuilt = (TextureCache::table(), true);
}

State& firstState() {
    return startState;
}

const char* const kFirstPicture = StartState::kSplashPicture;
