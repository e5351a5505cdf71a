#pragma once

#include "engine/scene/component.h"

namespace Gameplay::Character {

// The racer's jumps (onto the raft at the finish). Found on the racer's root node; the jump kinematics
// extend this component.
class Jump : public Engine::Component {};

} // namespace Gameplay::Character
