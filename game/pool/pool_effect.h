#pragma once

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "engine/routine/routine.h"
#include "game/pool/pool_object.h"

namespace Pool {

// A pooled particle burst that returns itself: every time it is shown or taken from the pool it starts a
// hide routine that pushes it after one emission cycle of its particle system (particles still alive
// then vanish with the node). Showing it again while it plays restarts it and replaces that routine.
class PoolEffect : public PoolObject {
public:
    // Designer-set: the emitter; its duration decides when the effect goes back.
    Engine::Ref<Engine::ParticleSystem> particleSystem;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // Taken from the pool: activated, and its hide routine starts.
    void OnPop() override;

    // Plays the effect where it is: from time 0 again when it is already showing, otherwise by
    // activating it. A resting effect leaves its queue, since it is in use again.
    void Show();
    // Back to the pool at once; the pending hide routine is stopped so it cannot push a second time.
    void Hide();
    // Start colour of the emitter: the one constant colour given (8-bit channels).
    void UpdateColor(Engine::ColorRGBA8 color);

    // The parts of Show and Hide.
    void Restart();
    void StartHideWaiter();
    void StopHideWaiter();

private:
    // One emission cycle of scaled time, then Push.
    Engine::Routine HideWaiter();
    float CycleDuration() const;

    // The hide routine started last; empty before the first.
    Engine::RoutineHandle _waiter;
};

} // namespace Pool
