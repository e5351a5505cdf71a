#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

#include "engine/animation/animator.h"
#include <cstdint>
#include <string_view>

namespace Gameplay::Character {

// Drives a racer's model animator (not the logic animator of its states): parameters by AnimatorHash,
// jumps to states. Every call on a missing animator does nothing.
class AnimationController : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;

    Engine::Animator* Animator() const { return animator.Get(); }

    // Clears every other trigger first when resetAll.
    void SetTrigger(int32_t hash, bool resetAll);
    void SetBool(int32_t hash, bool value);
    void SetFloat(int32_t hash, float value);
    void Play(int32_t hash, int layer, float normalizedTime);
    void Play(std::string_view clipName, int layer, float normalizedTime);
    // Blends into the state over normalizedTimeDuration, starting it at a random point of its clip (the
    // shared random source), so racers playing the same loop do not move in step.
    void PlayRandom(int32_t hash, int layer, float normalizedTimeDuration);
    // Sets "Reset" and leaves the other triggers as they are.
    virtual void Reset();

    // Designer field: "animator".
    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Gameplay::Character
