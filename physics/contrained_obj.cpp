#include "physics/contrained_obj.h"

namespace {
void applyAll(const ContrainedObj::ConstraintList& list) {
    // The length is read again before each element.
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->apply();
    }
}
}  // namespace

void ContrainedObj::beginStep(float /*dt*/) {}

void ContrainedObj::endStep(float /*dt*/) {}

void ContrainedObj::solveConstraints() {
    applyAll(constraints);
}

void ContrainedObj::solveContacts() {
    applyAll(contacts);
}
