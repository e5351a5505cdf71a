/*
 * Defers Finished to the next frame through a routine, so a listener added right after Launch
 * still hears it.
 */
#include "game/obstacles/left_ground_sequence.h"

namespace Gameplay {

void LeftGroundSequence::Launch() {
    StartRoutine(IterateSteps());
}

Engine::Routine LeftGroundSequence::IterateSteps() {
    co_await Engine::NextFrame();
    if (Finished.HasListeners()) {
        Finished.Raise();
    }
}

} // namespace Gameplay
