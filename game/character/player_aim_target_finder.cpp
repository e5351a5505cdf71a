/*
 * Searches for the player's tree along the main camera's ray through the aim marker. Each search
 * refills the same list of finds, lets PlayerTargetFinder's rule pick from it and passes the pick
 * to the base class.
 */
#include "game/character/player_aim_target_finder.h"

#include "engine/camera/camera.h"
#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/character/player_target_finder.h"
#include "game/utilities/finders/ray_direction_finder.h"

namespace Gameplay::Character {

void PlayerAimTargetFinder::OnCreate() {
    _found.Reserve(16);
    MainCamera();
}

void PlayerAimTargetFinder::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("aim", aim);
    visitor.Field("treeFinder", treeFinder);
}

// Looked for again at the next search when the scene's cameras come after the player.
Engine::Camera* PlayerAimTargetFinder::MainCamera() {
    if (!_camera) {
        _camera = Engine::Camera::Main();
    }
    return _camera.Get();
}

void PlayerAimTargetFinder::Find() {
    const Utilities::Finders::RayDirectionFinder* finder = treeFinder.Get();
    const Engine::Node* marker = aim.Get();
    Engine::Camera* camera = MainCamera();
    // Stays null when the finder, marker or camera is missing, so such a search ends like one that
    // found no tree.
    Obstacles::Obstacle* chosen = nullptr;
    if (finder && marker && camera) {
        // The ray starts from the marker's position as screen pixels, so the marker has to stay
        // under a screen-space canvas.
        finder->FindAll(camera->ScreenPointToRay(marker->Position()), _found);
        chosen = PlayerTargetFinder::FirstPlayerTreeAhead(_found, GetNode().Position().z);
    }
    TakeSearchResult(chosen);
}

} // namespace Gameplay::Character
