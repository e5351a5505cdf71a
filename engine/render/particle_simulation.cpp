#include "engine/render/particle_simulation.h"

#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace Engine {

ParticleSimulation::ParticleSimulation(Scene& scene) : SceneService(scene) {
    scene.RegisterPhase(FramePhase::Render, this);
    _systems.reserve(64); // effects come and go during play; the list never grows then
}

ParticleSimulation::~ParticleSimulation() {
    GetScene().UnregisterPhase(FramePhase::Render, this);
}

void ParticleSimulation::Add(ParticleSystem& system) {
    // A duplicate entry would advance the system twice per frame.
    if (std::find(_systems.begin(), _systems.end(), &system) == _systems.end()) {
        _systems.push_back(&system);
    }
}

void ParticleSimulation::Remove(ParticleSystem& system) {
    std::erase(_systems, &system);
}

void ParticleSimulation::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Render) {
        return;
    }
    const Clock& clock = GetScene().GetClock();
    // Advancing calls no game code, so the list cannot change under the loop.
    for (ParticleSystem* system : _systems) {
        system->Advance(system->UseUnscaledTime() ? clock.UnscaledDeltaTime() : clock.DeltaTime());
    }
}

} // namespace Engine
