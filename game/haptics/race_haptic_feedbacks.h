#pragma once

#include "engine/content/asset.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/haptics/haptic_feedback_so.h"

namespace Gameplay::Character {
class UnitEventChannel;
struct DealDamageInfo;
} // namespace Gameplay::Character

namespace Gameplay::Obstacles {
class Obstacle;
class ObstacleEventChannel;
} // namespace Gameplay::Obstacles

namespace Level {
class WinLoseChecker;
}

namespace Haptic::Scripts {

// Lets the player feel the race: it hears the racers' hits, the trees' channel and the finish, and makes
// the designer-chosen haptic request (a HapticFeedbackSO: kind and channel) for the player's own hit, its
// perfect hit, a tree of the player's lane felled, and the player's win. Rivals' hits and trees stay
// silent, as does a defeat. A request left unset is skipped. Listens while enabled; the win/lose checker
// arrives from the composition root after the scene's first enable, so that subscription is made again
// at start.
class RaceHapticFeedbacks : public Engine::Component {
public:
    Engine::Ref<Gameplay::Character::UnitEventChannel> unitEventChannel;
    Engine::Ref<Gameplay::Obstacles::ObstacleEventChannel> obstacleEventChannel;
    Engine::AssetRef<HapticFeedbackSO> hitFeedback;
    Engine::AssetRef<HapticFeedbackSO> perfectHitFeedback;
    Engine::AssetRef<HapticFeedbackSO> felledTreeFeedback;
    Engine::AssetRef<HapticFeedbackSO> winFeedback;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void OnDamageDealt(const Gameplay::Character::DealDamageInfo& info);
    void OnTreeDestroyed(Gameplay::Obstacles::Obstacle& tree);
    void OnWon();
    void ListenToTheFinish();
    static void Request(const Engine::AssetRef<HapticFeedbackSO>& feedback);

    Engine::Ref<Level::WinLoseChecker> _winLoseChecker;
};

} // namespace Haptic::Scripts
