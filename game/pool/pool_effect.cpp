/*
 * Plays a pooled particle effect and sends it back after one cycle. Show and OnPop both end in
 * StartHideWaiter, whose handle is kept in _waiter so that Hide or a repeated Show can cancel the
 * pending push.
 */
#include "game/pool/pool_effect.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

#include <string>

namespace Pool {

void PoolEffect::Reflect(Engine::FieldVisitor& visitor) {
    PoolObject::Reflect(visitor);
    visitor.Field("particleSystem", particleSystem);
}

void PoolEffect::OnPop() {
    PoolObject::OnPop();
    StartHideWaiter();
}

void PoolEffect::Show() {
    LeavePool();
    // Activating a node that is already active changes nothing, so a showing effect is rewound
    // instead.
    if (GetNode().ActiveInHierarchy()) {
        Restart();
    } else {
        GetNode().SetActive(true);
    }
    StartHideWaiter();
}

void PoolEffect::Hide() {
    StopHideWaiter();
    Push();
}

void PoolEffect::UpdateColor(Engine::ColorRGBA8 color) {
    if (Engine::ParticleSystem* system = particleSystem.Get()) {
        system->SetStartColor(color.ToColor());
    }
}

void PoolEffect::Restart() {
    if (Engine::ParticleSystem* system = particleSystem.Get()) {
        system->SetTime(0.0f);
    }
    // Drops the old countdown: a 2-second effect shown again at 1.5 goes back at 3.5, not at 2.
    StopHideWaiter();
}

void PoolEffect::StartHideWaiter() {
    _waiter = StartRoutine(HideWaiter());
}

void PoolEffect::StopHideWaiter() {
    if (_waiter) {
        StopRoutine(_waiter);
        _waiter = {};
    }
}

Engine::Routine PoolEffect::HideWaiter() {
    co_await Engine::WaitForSeconds(CycleDuration());
    Push();
}

float PoolEffect::CycleDuration() const {
    if (const Engine::ParticleSystem* system = particleSystem.Get()) {
        return system->Duration();
    }
    Engine::Log::Error("PoolEffect '" + Group() + "': no particle system; it goes back on the next frame");
    return 0.0f;
}

} // namespace Pool
