#pragma once

#include "engine/core/ref.h"
#include "game/character/target_finder.h"
#include "game/utilities/finders/sorted_finds.h"

namespace Engine {
class Camera;
}
namespace Utilities::Finders {
class RayDirectionFinder;
}

namespace Gameplay::Character {

// A finder a designer may give the player instead of PlayerTargetFinder, for an aim marker that moves
// on the screen: the same choice of tree (the nearest active one of the player's lane, not behind the
// racer, every change announced Lost before Found), made along the main camera's ray through the
// marker's screen point instead of the camera's centre line.
class PlayerAimTargetFinder : public TargetFinder {
public:
    // The on-screen marker (a node under a screen-space canvas: its position is in screen pixels).
    Engine::Ref<Engine::Node> aim;
    Engine::Ref<Utilities::Finders::RayDirectionFinder> treeFinder;

    void OnCreate() override;
    void Reflect(Engine::FieldVisitor& visitor) override;

    void Find() override;

private:
    Engine::Camera* MainCamera();

    Engine::Ref<Engine::Camera> _camera;
    Utilities::Finders::SortedFinds<Obstacles::Obstacle> _found;
};

} // namespace Gameplay::Character
