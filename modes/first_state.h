#pragma once

class State;

// The mode every run starts in: the title screen.
State& firstState();
