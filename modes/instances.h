/*
 * Gives the screens shared objects to reach one another by, as LiveMode::onIdle does with
 * endState.
 */
#pragma once

#include "modes/end_state.h"
#include "modes/live_mode.h"
#include "modes/replay_mode.h"
#include "modes/settings_state.h"
#include "modes/start_state.h"

// The one instance of each mode.
extern LiveMode liveMode;
extern StartState startState;
extern EndState endState;
extern ReplayMode replayMode;
extern SettingsState settingsState;
