#include "engine/animation/state_machine_behaviour.h"

namespace Engine {

void StateMachineBehaviour::Reflect(FieldVisitor& /*visitor*/) {}

} // namespace Engine
