/*
 * Keeps one scene's enabled virtual cameras and brains, and in the camera phase updates the brains
 * with scaled or unscaled time. Cameras and brains join and leave through their own OnEnable and
 * OnDisable; the lists hold plain pointers and own nothing.
 */
#include "engine/camera/camera_brain_system.h"

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/ref.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace Engine {

CameraBrainSystem::CameraBrainSystem(Scene& scene) : SceneService(scene) {
    scene.RegisterPhase(FramePhase::Camera, this);
}

CameraBrainSystem::~CameraBrainSystem() {
    GetScene().UnregisterPhase(FramePhase::Camera, this);
}

void CameraBrainSystem::AddVirtualCamera(VirtualCamera& camera) {
    // A new number is given even to a camera already listed, so the camera added last wins among
    // equal priorities.
    camera._activationSequence = _nextActivation++;
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) {
        _cameras.push_back(&camera);
    }
}

void CameraBrainSystem::RemoveVirtualCamera(VirtualCamera& camera) {
    std::erase(_cameras, &camera);
}

void CameraBrainSystem::AddBrain(CameraBrain& brain) {
    if (std::find(_brains.begin(), _brains.end(), &brain) == _brains.end()) {
        _brains.push_back(&brain);
    }
}

void CameraBrainSystem::RemoveBrain(CameraBrain& brain) {
    std::erase(_brains, &brain);
}

VirtualCamera* CameraBrainSystem::LiveVirtualCamera() const {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* camera : _cameras) {
        // Given priorities 10, 20, 20 with sequences 3, 1, 2, the third camera wins: priority
        // rules out the first, and sequence 2 beats 1.
        if (!live || camera->Priority() > live->Priority() ||
            (camera->Priority() == live->Priority() &&
             camera->ActivationSequence() > live->ActivationSequence())) {
            live = camera;
        }
    }
    return live;
}

void CameraBrainSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Camera || _brains.empty()) {
        return;
    }
    // Listeners of the camera-updated event may switch cameras or remove brains: walk a snapshot.
    _snapshot.assign(_brains.begin(), _brains.end());
    const std::vector<Ref<CameraBrain>>& brains = _snapshot;
    const Clock& clock = GetScene().GetClock();
    for (const Ref<CameraBrain>& ref : brains) {
        CameraBrain* brain = ref.Get();
        // A listener run by an earlier brain in this walk may have destroyed or disabled this one.
        if (!brain || !brain->IsActiveAndEnabled()) {
            continue;
        }
        const float deltaTime = brain->IgnoreTimeScale() ? clock.UnscaledDeltaTime() : clock.DeltaTime();
        brain->UpdateCamera(deltaTime, clock.FrameCount());
    }
}

} // namespace Engine
