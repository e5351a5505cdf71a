#pragma once

#include "engine/core/ref.h"
#include "engine/scene/scene_service.h"

#include <cstdint>
#include <vector>

namespace Engine {

class CameraBrain;
class VirtualCamera;

// The scene's virtual cameras and camera brains. In the camera phase (after OnLateUpdate) every enabled
// brain places its camera from the live virtual camera and raises CameraBrain::CameraUpdated.
class CameraBrainSystem : public SceneService {
public:
    explicit CameraBrainSystem(Scene& scene);
    ~CameraBrainSystem() override;

    void AddVirtualCamera(VirtualCamera& camera);
    void RemoveVirtualCamera(VirtualCamera& camera);
    void AddBrain(CameraBrain& brain);
    void RemoveBrain(CameraBrain& brain);

    // The active and enabled virtual camera with the highest priority, the latest activated among
    // equals; null when none is active.
    VirtualCamera* LiveVirtualCamera() const;
    const std::vector<VirtualCamera*>& ActiveVirtualCameras() const { return _cameras; }

    void RunPhase(FramePhase phase) override;

private:
    std::vector<VirtualCamera*> _cameras;
    std::vector<CameraBrain*> _brains;
    // The brains walked this frame, kept so the walk allocates nothing once it has grown.
    std::vector<Ref<CameraBrain>> _snapshot;
    uint64_t _nextActivation = 1;
};

} // namespace Engine
