#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Gameplay::Character {
class UnitEventChannel;
struct DealDamageInfo;
} // namespace Gameplay::Character

namespace Gameplay::Feedbacks {

class EffectFeedback;

// Hears every hit the racers deal and bursts an effect where it lands: the critical effect for a
// multiplied hit (a perfect hit of the player, a critical one of a rival), the normal one otherwise.
// Listens while enabled.
class UnitFeedbacks : public Engine::Component {
public:
    Engine::Ref<Character::UnitEventChannel> unitEventChannel;
    Engine::Ref<EffectFeedback> normalDamageEffect;
    Engine::Ref<EffectFeedback> critDamageEffect;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowDealtDamageFeedback(const Character::DealDamageInfo& info);
};

} // namespace Gameplay::Feedbacks
