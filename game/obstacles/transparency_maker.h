#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/obstacles/obstacle.h"

#include <functional>
#include <optional>
#include <vector>

namespace Engine {
class CameraBrain;
}
namespace Utilities::Finders {
class SphereCastFinder;
}

namespace Gameplay::Obstacles {

// Fades out the trees standing between the camera and the player, except the player's current target,
// and fades them back in once they leave the sight line. Idle until Activate (race start); while active it
// runs on every camera update, after the camera has been placed. Deactivate forgets the faded trees
// without fading them back.
class TransparencyMaker : public Engine::Component {
public:
    // The player's current target, asked on every update; without one set, the target of the player
    // racer's finder on the `player` node.
    using TargetQuery = std::function<Obstacle*()>;

    // Room for the trees of a sight line, made with the maker at load: the lists are refilled on every
    // camera update and never grow in a race.
    TransparencyMaker() {
        _hidden.reserve(kSightLineRoom);
        _next.reserve(kSightLineRoom);
        _found.reserve(kSightLineRoom);
    }

    // How far short of the player the sight line is tested.
    float distanceOffset = 2.0f;
    Engine::Ref<Utilities::Finders::SphereCastFinder> viewObstaclesFinder;
    // The player racer's node.
    Engine::Ref<Engine::Node> player;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;
    void OnDisable() override;

    void SetPlayerTarget(TargetQuery target) { _playerTarget = std::move(target); }

    void Activate();
    void Deactivate();
    void TryHide();

    // The trees faded by the last update; empty before the first and after Deactivate.
    const std::vector<Engine::Ref<Obstacle>>& Hidden() const { return _hidden; }

private:
    void OnCameraUpdated(Engine::CameraBrain& brain);
    void Unsubscribe();
    Engine::Node* CameraNode();
    const Obstacle* PlayerFinderTarget() const;

    static constexpr size_t kSightLineRoom = 16;

    Engine::Ref<Engine::Node> _camera;
    std::vector<Engine::Ref<Obstacle>> _hidden;
    std::vector<Engine::Ref<Obstacle>> _next;
    std::vector<Obstacle*> _found;
    TargetQuery _playerTarget;
};

} // namespace Gameplay::Obstacles
