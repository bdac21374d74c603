#include "physics/contrained_obj.h"

void ContrainedObj::beginStep(float /*dt*/) {}

void ContrainedObj::endStep(float /*dt*/) {}

// Both read the length again before each element.
void ContrainedObj::solveConstraints() {
    for (std::size_t i = 0; i < constraints.size(); ++i) {
        constraints[i]->apply();
    }
}

void ContrainedObj::solveContacts() {
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        contacts[i].apply();
    }
}
