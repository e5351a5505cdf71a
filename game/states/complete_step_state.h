#pragma once

#include "game/states/a_state.h"

namespace States {

// A registered state no transition leads to; entering and leaving it do nothing.
class CompleteStepState : public AState {
public:
    State Name() const override { return State::CompleteStep; }
    void Enter(AState*) override {}
    void Exit(AState*) override {}
};

} // namespace States
