#include "physics/contrained_obj.h"

void ContrainedObj::beginStep(float /*dt*/) {}

void ContrainedObj::endStep(float /*dt*/) {}

// Both read the length again before each element.
void ContrainedObj::solveConstraints() {
    for (std::size_t i = 0; i < constraints.size(); ++i) {  // NOLINT(modernize-loop-convert)
        constraints[i]->apply();
    }
}

void ContrainedObj::solveContacts() {
    // The third point of a contact (a corner, a ramp end or a ramp; all three share one
    // pointer) mostly belongs to another body, far off in memory: it is asked for a few
    // contacts ahead, so that it has arrived when its turn comes.
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        if (i + kAhead < contacts.size()) {
            __builtin_prefetch(contacts[i + kAhead].corner);
        }
        contacts[i].apply();
    }
}
