#include "game/obstacles/transparency_maker.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/character/player.h"
#include "game/character/target_finder.h"
#include "game/utilities/finders/sphere_cast_finder.h"

#include <algorithm>

namespace Gameplay::Obstacles {

namespace {
// The one place the main camera is looked up. Today's lookup depends on which cameras are enabled when it
// runs, so the maker looks again on an update that finds none cached.
Engine::Node* MainCameraNode() {
    Engine::Camera* camera = Engine::Camera::Main();
    return camera ? &camera->GetNode() : nullptr;
}
} // namespace

void TransparencyMaker::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("distanceOffset", distanceOffset);
    visitor.Field("viewObstaclesFinder", viewObstaclesFinder);
    visitor.Field("player", player);
}

void TransparencyMaker::OnCreate() {
    _camera = MainCameraNode();
}

void TransparencyMaker::OnDisable() {
    Unsubscribe();
}

void TransparencyMaker::Activate() {
    // Adding twice would run every update twice: the event does not merge a repeated handler today.
    if (!Engine::CameraBrain::CameraUpdated.Contains(this, &TransparencyMaker::OnCameraUpdated)) {
        Engine::CameraBrain::CameraUpdated.Add(this, &TransparencyMaker::OnCameraUpdated);
    }
}

void TransparencyMaker::Deactivate() {
    _hidden.clear();
    Unsubscribe();
}

void TransparencyMaker::Unsubscribe() {
    Engine::CameraBrain::CameraUpdated.Remove(this, &TransparencyMaker::OnCameraUpdated);
}

// Without a query set from outside, the target is the one the player racer's own finder holds.
const Obstacle* TransparencyMaker::PlayerFinderTarget() const {
    const Engine::Node* racer = player.Get();
    const Character::Player* playerRacer = racer ? racer->GetComponent<Character::Player>() : nullptr;
    const Character::TargetFinder* finder = playerRacer ? playerRacer->TargetFinder() : nullptr;
    return finder ? finder->Target() : nullptr;
}

void TransparencyMaker::OnCameraUpdated(Engine::CameraBrain& /*brain*/) {
    TryHide();
}

Engine::Node* TransparencyMaker::CameraNode() {
    if (!_camera) {
        _camera = MainCameraNode();
    }
    return _camera.Get();
}

void TransparencyMaker::TryHide() {
    const Engine::Node* camera = CameraNode();
    const Engine::Node* playerNode = player.Get();
    const Utilities::Finders::SphereCastFinder* finder = viewObstaclesFinder.Get();
    if (!camera || !playerNode || !finder) {
        return;
    }
    const Engine::Vec3 origin = camera->Position();
    const Engine::Vec3 toPlayer = playerNode->Position() - origin;
    const float length = toPlayer.Magnitude() - distanceOffset;
    // With the camera closer to the player than the offset there is no sight line to test.
    _found.clear();
    if (length > 0.0f) {
        finder->FindAll(origin, toPlayer.Normalized(), length, _found);
    }
    const Obstacle* target = _playerTarget ? _playerTarget() : PlayerFinderTarget();

    _next.clear();
    for (Obstacle* tree : _found) {
        if (tree == target) {
            continue;
        }
        _next.emplace_back(tree);
        const auto faded = std::find(_hidden.begin(), _hidden.end(), Engine::Ref<Obstacle>(tree));
        if (faded != _hidden.end()) {
            _hidden.erase(faded);
        } else {
            tree->HideWithTransparency();
        }
    }
    for (const Engine::Ref<Obstacle>& left : _hidden) {
        if (Obstacle* tree = left.Get()) {
            tree->ResetTransparency();
        }
    }
    std::swap(_hidden, _next);
}

} // namespace Gameplay::Obstacles
