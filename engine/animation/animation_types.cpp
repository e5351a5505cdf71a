/*
 * Registers both types with the registry passed in, but sets the field reader on the one shared
 * behaviour registry, whichever registry the caller passes.
 */
#include "engine/animation/animation_types.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_graph_asset.h"
#include "engine/animation/behaviour_field_reader.h"
#include "engine/content/type_registry.h"

namespace Engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Register<Animator>();
    registry.Register<AnimatorGraphAsset>("AnimatorGraph");
    AnimatorBehaviourRegistry::Shared().SetFieldReader(&ReadBehaviourFields);
}

} // namespace Engine
