/*
 * Turns race events into haptic requests: damage dealt, an obstacle destroyed and a race won each
 * lead to a handler that filters for the player's own success and then raises the matching asset.
 * Enabling subscribes the handlers and disabling removes them, so a disabled component raises
 * nothing from these events.
 */
#include "game/haptics/race_haptic_feedbacks.h"

#include "engine/content/field_visitor.h"
#include "game/character/deal_damage_info.h"
#include "game/character/player.h"
#include "game/character/unit_event_channel.h"
#include "game/level/win_lose_checker.h"
#include "game/obstacles/obstacle.h"
#include "game/obstacles/obstacle_event_channel.h"

namespace Haptic::Scripts {

void RaceHapticFeedbacks::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("unitEventChannel", unitEventChannel);
    visitor.Field("obstacleEventChannel", obstacleEventChannel);
    visitor.Field("hitFeedback", hitFeedback);
    visitor.Field("perfectHitFeedback", perfectHitFeedback);
    visitor.Field("felledTreeFeedback", felledTreeFeedback);
    visitor.Field("winFeedback", winFeedback);
    visitor.Dependency("winLoseChecker", _winLoseChecker);
}

void RaceHapticFeedbacks::OnEnable() {
    if (Gameplay::Character::UnitEventChannel* channel = unitEventChannel.Get()) {
        channel->DamageDealt.Add(this, &RaceHapticFeedbacks::OnDamageDealt);
    }
    if (Gameplay::Obstacles::ObstacleEventChannel* channel = obstacleEventChannel.Get()) {
        channel->Destroyed.Add(this, &RaceHapticFeedbacks::OnTreeDestroyed);
    }
    ListenToTheFinish();
}

void RaceHapticFeedbacks::OnStart() {
    // If the checker was still null in OnEnable, this second attempt makes the subscription.
    ListenToTheFinish();
}

void RaceHapticFeedbacks::OnDisable() {
    // Each removal mirrors an Add made on enabling; an event added there needs its Remove here.
    if (Gameplay::Character::UnitEventChannel* channel = unitEventChannel.Get()) {
        channel->DamageDealt.Remove(this, &RaceHapticFeedbacks::OnDamageDealt);
    }
    if (Gameplay::Obstacles::ObstacleEventChannel* channel = obstacleEventChannel.Get()) {
        channel->Destroyed.Remove(this, &RaceHapticFeedbacks::OnTreeDestroyed);
    }
    if (Level::WinLoseChecker* checker = _winLoseChecker.Get()) {
        checker->Won.Remove(this, &RaceHapticFeedbacks::OnWon);
    }
}

void RaceHapticFeedbacks::ListenToTheFinish() {
    // Adding the same handler again keeps one subscription.
    if (Level::WinLoseChecker* checker = _winLoseChecker.Get()) {
        checker->Won.Add(this, &RaceHapticFeedbacks::OnWon);
    }
}

void RaceHapticFeedbacks::OnDamageDealt(const Gameplay::Character::DealDamageInfo& info) {
    // Hits between rivals, or by anything else that is not a Player, give no feedback.
    if (Engine::ComponentCast<const Gameplay::Character::Player>(info.Dealer.Get()) == nullptr) {
        return;
    }
    // A hit raises one request, never both: a multiplied one takes perfectHitFeedback in place of
    // hitFeedback.
    Request(info.Multiplied ? perfectHitFeedback : hitFeedback);
}

void RaceHapticFeedbacks::OnTreeDestroyed(Gameplay::Obstacles::Obstacle& tree) {
    // What counts is whose obstacle it is, not who destroyed it.
    if (tree.BelongsTo() == Gameplay::Obstacles::ObstacleAffiliation::Player) {
        Request(felledTreeFeedback);
    }
}

void RaceHapticFeedbacks::OnWon() {
    const Level::WinLoseChecker* checker = _winLoseChecker.Get();
    // The event alone is not enough; the checker must also report a victory at the moment it is
    // raised.
    if (checker && checker->Victory()) {
        Request(winFeedback);
    }
}

void RaceHapticFeedbacks::Request(const Engine::AssetRef<HapticFeedbackSO>& feedback) {
    // An unset asset silently turns off feedback for its event, while a set asset with no channel
    // logs an error in Call.
    if (const HapticFeedbackSO* request = feedback.Get()) {
        request->Call();
    }
}

} // namespace Haptic::Scripts
