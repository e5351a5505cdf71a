#pragma once

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <vector>

namespace Engine {
class ParticleSystem;
}

namespace Gameplay::Feedbacks {

// A staged celebration: cycles passes over the effects, each effect switched on and played delay
// seconds after the one before it (the first at once), cyclesDelay seconds between passes, all in scaled
// time. The effects stay on after the last pass until Deactivate.
//
// On a keyboard, Space going down starts a run and Escape going down stops every run (Space wins when
// both go down in one frame), for trying the timing in place; a phone has no keyboard.
class WinEffect : public Engine::Component {
public:
    float delay = 0.0f;
    int cycles = 1;
    float cyclesDelay = 0.0f;
    std::vector<Engine::Ref<Engine::ParticleSystem>> effects;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnUpdate() override;

    // Starts a run; a second call starts a second run beside the first.
    void Activate();
    // Stops every run and switches every effect's node off.
    void Deactivate();

private:
    Engine::Routine Activation();
};

} // namespace Gameplay::Feedbacks
