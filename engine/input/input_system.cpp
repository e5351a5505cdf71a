/*
 * Ties the scene's input phase to Input: the service registers for that phase when constructed,
 * samples on it, and unregisters and clears held state when destroyed.
 */
#include "engine/input/input_system.h"

#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace Engine {

InputSystem::InputSystem(Scene& scene) : SceneService(scene) {
    scene.RegisterPhase(FramePhase::Input, this);
}

InputSystem::~InputSystem() {
    GetScene().UnregisterPhase(FramePhase::Input, this);
    Input::ResetState();
}

void InputSystem::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Input) {
        Input::Sample(GetScene().GetClock().UnscaledDeltaTime());
    }
}

} // namespace Engine
