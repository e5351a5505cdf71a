/*
 * Turns damage events into effects at the hit position. The handler is subscribed to the channel's
 * DamageDealt event in OnEnable and unsubscribed in OnDisable; in between, an event picks one of
 * two feedbacks and executes it.
 */
#include "game/effects/unit_feedbacks.h"

#include "engine/content/field_visitor.h"
#include "game/character/deal_damage_info.h"
#include "game/character/unit_event_channel.h"
#include "game/effects/effect_feedback.h"

namespace Gameplay::Feedbacks {

void UnitFeedbacks::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("unitEventChannel", unitEventChannel);
    visitor.Field("normalDamageEffect", normalDamageEffect);
    visitor.Field("critDamageEffect", critDamageEffect);
}

void UnitFeedbacks::OnEnable() {
    if (Character::UnitEventChannel* channel = unitEventChannel.Get()) {
        channel->DamageDealt.Add(this, &UnitFeedbacks::ShowDealtDamageFeedback);
    }
}

void UnitFeedbacks::OnDisable() {
    if (Character::UnitEventChannel* channel = unitEventChannel.Get()) {
        // Takes the same object and method pair that Add was given; the two calls have to change
        // together.
        channel->DamageDealt.Remove(this, &UnitFeedbacks::ShowDealtDamageFeedback);
    }
}

void UnitFeedbacks::ShowDealtDamageFeedback(const Character::DealDamageInfo& info) {
    // There is no fallback: with critDamageEffect empty, a multiplied hit shows nothing rather
    // than the normal effect.
    const Engine::Ref<EffectFeedback>& chosen = info.Multiplied ? critDamageEffect : normalDamageEffect;
    if (EffectFeedback* feedback = chosen.Get()) {
        feedback->Execute(info.HitPosition);
    }
}

} // namespace Gameplay::Feedbacks
