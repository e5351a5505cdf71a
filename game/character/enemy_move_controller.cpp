#include "game/character/enemy_move_controller.h"

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/node.h"

namespace Gameplay::Character {

void EnemyMoveController::Warp(const Engine::Vec3& position) {
    Engine::NavMeshAgent* agent = GetNode().GetComponent<Engine::NavMeshAgent>();
    if (!agent || !agent->Warp(position)) {
        Engine::Log::Warning("EnemyMoveController on '" + GetNode().Name() +
                             "': no navigation mesh point to warp to; the racer stays where it was placed");
    }
}

} // namespace Gameplay::Character
