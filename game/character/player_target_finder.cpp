/*
 * Chooses the player's target by casting along the camera's view and taking the first suitable
 * tree from the sorted finds. The result is compared with the current target, and events are
 * raised only when it differs. The list of finds is a member, so its storage is reused between
 * searches.
 */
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

void PlayerTargetFinder::Find() {
    const Utilities::Finders::RayDirectionFinder* finder = treeFinder.Get();
    Engine::Node* camera = CameraNode();
    Obstacle* chosen = nullptr;
    if (finder && camera) {
        finder->FindAll(camera->Position(), camera->Forward(), _found);
        const float racerZ = GetNode().Position().z;
        for (const auto& [key, tree] : _found) {
            // The depth test uses the racer's position, not the camera's, which may be further
            // back: with the racer at z 10, a tree at 9 is passed over and one at 12 can be
            // chosen.
            if (tree->BelongsTo() == ObstacleAffiliation::Player && tree->Position().z >= racerZ &&
                tree->IsActive()) {
                chosen = tree;
                break;
            }
        }
    }
    // A missing finder or camera ends here too, so the old target is given up rather than kept.
    if (!chosen) {
        AnnounceAndLoseTarget();
        return;
    }
    Obstacle* current = target.Get();
    if (chosen == current) {
        return;
    }
    if (current) {
        // Listeners to Lost still read the old tree from Target(), and listeners to Found already
        // read the new one, because the handle changes between the two calls.
        InvokeLost(current);
    }
    target = chosen;
    InvokeFound(chosen);
}

void PlayerTargetFinder::AnnounceAndLoseTarget() {
    if (Obstacle* former = target.Get()) {
        InvokeLost(former);
        target = nullptr;
    }
}

} // namespace Gameplay::Character
