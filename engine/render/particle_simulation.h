#pragma once

#include "engine/scene/scene_service.h"

#include <cstddef>
#include <vector>

namespace Engine {

class ParticleSystem;

// Advances the scene's enabled particle systems once per frame in the render phase.
class ParticleSimulation : public SceneService {
public:
    explicit ParticleSimulation(Scene& scene);
    ~ParticleSimulation() override;

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    size_t Count() const { return _systems.size(); }

    void RunPhase(FramePhase phase) override;

private:
    std::vector<ParticleSystem*> _systems;
};

} // namespace Engine
