#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/level/fog_settings.h"
#include "game/utilities/float_range.h"

namespace Engine {
class Node;
class RenderSettings;
} // namespace Engine

namespace Level {

// Writes the scene's fog distances for the current location. At rest the fog sits at its near-camera
// distances (the `min` of both ranges: the menu view); while the start of the race runs, the fog follows
// the camera's distance to the player for FollowSeconds, then keeps the last distances it set.
class FogController : public Engine::Component {
public:
    // How long Run follows the camera, whatever duration it is given.
    static constexpr float FollowSeconds = 1.51f;

    // The squared camera-to-player distances that map to the `min` (0) and the `max` (1) of the ranges.
    Others::FloatRange cameraPlayerSqrDistance;
    // The node of the player racer whose position the fog follows.
    Engine::Ref<Engine::Node> player;

    // Takes the location's fog distances.
    void Load(const FogSettings& fogSettings);
    // End distance, then start distance, to the `min` of their ranges.
    void Reset();
    // Follows the camera for FollowSeconds of scaled time; `duration` is not used.
    void Run(float duration);

    const Others::FloatRange& StartDistanceRange() const { return _startDistanceRange; }
    const Others::FloatRange& EndDistanceRange() const { return _endDistanceRange; }

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;

private:
    // One frame of following: the distances at the camera's place between near and far.
    void Animate();
    // The main camera's node, looked up again when it was missing at creation.
    Engine::Node* CameraNode();
    Engine::RenderSettings& Settings();

    Others::FloatRange _endDistanceRange;
    Others::FloatRange _startDistanceRange;
    Engine::Ref<Engine::Node> _camera;
};

} // namespace Level
