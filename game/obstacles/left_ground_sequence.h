#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace Gameplay {

// PLACEHOLDER until the raft's closing scene lands from its own branch, which replaces this file: the
// interface the winner state drives (Launch, then Finished once), with no raft, logs or sail. Finished
// comes one frame after Launch so the flow can be run end to end meanwhile.
class LeftGroundSequence : public Engine::Component {
public:
    Engine::Event<> Finished;

    void Launch();

private:
    Engine::Routine IterateSteps();
};

} // namespace Gameplay
