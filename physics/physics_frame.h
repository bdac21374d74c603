#pragma once

#include "physics/box.h"

// One physics frame over all boxes, in the fixed order the game depends on: every
// beginStep; collide for every pair i < j; three passes of every solveConstraints then every
// solveContacts; every endStep.
void stepPhysics(BoxList& boxes, float dt);
