/*
 * Runs a timed particle show as a coroutine that Activate starts, and Deactivate ends by stopping
 * the coroutines and hiding the nodes.
 */
#include "game/effects/win_effect.h"

#include "engine/content/field_visitor.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/scene/node.h"

namespace Gameplay::Feedbacks {

void WinEffect::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("delay", delay).Min(0.0f);
    visitor.Field("cycles", cycles).Min(0);
    visitor.Field("cyclesDelay", cyclesDelay).Min(0.0f);
    visitor.Field("effects", effects);
}

void WinEffect::OnUpdate() {
    if (Engine::Input::GetKeyDown(Engine::Key::Space)) {
        Activate();
    } else if (Engine::Input::GetKeyDown(Engine::Key::Escape)) {
        Deactivate();
    }
}

void WinEffect::Activate() {
    StartRoutine(Activation());
}

void WinEffect::Deactivate() {
    // Runs stop before the nodes go off, so none is left waiting to switch an effect back on.
    StopAllRoutines();
    for (const Engine::Ref<Engine::ParticleSystem>& effect : effects) {
        if (Engine::ParticleSystem* system = effect.Get()) {
            system->GetNode().SetActive(false);
        }
    }
}

Engine::Routine WinEffect::Activation() {
    for (int cycle = 0; cycle < cycles; ++cycle) {
        // By index and through handles: an effect destroyed between waits is skipped.
        for (size_t i = 0; i < effects.size(); ++i) {
            if (Engine::ParticleSystem* system = effects[i].Get()) {
                system->GetNode().SetActive(true);
                system->Play(true);
            }
            // The wait also follows a skipped effect and the last one. With three effects, delay
            // 0.2 and cyclesDelay 1, a pass begins about 3 * 0.2 + 1 = 1.6 seconds after the one
            // before it.
            co_await Engine::WaitForSeconds(delay);
        }
        co_await Engine::WaitForSeconds(cyclesDelay);
    }
}

} // namespace Gameplay::Feedbacks
