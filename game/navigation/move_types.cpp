/*
 * Binds the content name "NavMeshMoveController" to its C++ class in the registry the caller
 * passes in.
 */
#include "game/navigation/move_types.h"

#include "engine/content/type_registry.h"
#include "game/navigation/nav_mesh_move_controller.h"

namespace Packages::Move::Scripts {

void RegisterMoveTypes(Engine::TypeRegistry& registry) {
    registry.Register<NavMeshMoveController>("NavMeshMoveController");
}

} // namespace Packages::Move::Scripts
