#pragma once

namespace Engine {

class TypeRegistry;

// The animation module's content types (Animator, AnimatorGraph), and the content system's field reader
// for state behaviours in graph files (installed on AnimatorBehaviourRegistry::Shared()).
void RegisterAnimationTypes(TypeRegistry& registry);

} // namespace Engine
