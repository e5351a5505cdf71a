#include "game/character/player_target_finder.h"

#include "engine/camera/camera.h"
#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/obstacles/obstacle.h"
#include "game/utilities/finders/ray_direction_finder.h"

namespace Gameplay::Character {

using Obstacles::Obstacle;
using Obstacles::ObstacleAffiliation;

void PlayerTargetFinder::OnCreate() {
    _found.Reserve(16);
    CameraNode();
}

void PlayerTargetFinder::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("treeFinder", treeFinder);
}

// The main camera may be made after the player (a level copy built before the scene's cameras), so a
// camera not found at creation is looked for again at the next search.
Engine::Node* PlayerTargetFinder::CameraNode() {
    if (!_camera) {
        if (Engine::Camera* camera = Engine::Camera::Main()) {
            _camera = &camera->GetNode();
        }
    }
    return _camera.Get();
}

Obstacle* PlayerTargetFinder::FirstPlayerTreeAhead(const Utilities::Finders::SortedFinds<Obstacle>& found,
                                                   float racerZ) {
    for (const auto& [key, tree] : found) {
        if (tree->BelongsTo() == ObstacleAffiliation::Player && tree->Position().z >= racerZ &&
            tree->IsActive()) {
            return tree;
        }
    }
    return nullptr;
}

void PlayerTargetFinder::Find() {
    const Utilities::Finders::RayDirectionFinder* finder = treeFinder.Get();
    Engine::Node* camera = CameraNode();
    Obstacle* chosen = nullptr;
    if (finder && camera) {
        finder->FindAll(camera->Position(), camera->Forward(), _found);
        chosen = FirstPlayerTreeAhead(_found, GetNode().Position().z);
    }
    // Callers holding the base class lose the target in the base order instead (cleared, then Lost).
    TakeSearchResult(chosen);
}

} // namespace Gameplay::Character
