#pragma once

class State;

// The mode every run starts in: the title screen.
State& firstState();

// The picture the first mode shows at once: decoding it can start before the window opens.
extern const char* const kFirstPicture;
