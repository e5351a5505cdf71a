#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Gameplay::Character {
struct DealDamageInfo;
}
namespace Gameplay::Obstacles {
class ObstacleEventChannel;
}

namespace Gameplay::Feedbacks {

class AnimatedTextFeedback;

// Hears every hit a tree takes (one per scene): the tree plays its "HitTree" animation, and a
// multiplied hit on a tree of the player's lane also shows the multiplier text over the tree's
// multiplier point. Rivals' trees never show it. Listens while enabled, so it hears again after being
// switched off and on.
class ObstacleTakeDamageFeedbacks : public Engine::Component {
public:
    Engine::Ref<AnimatedTextFeedback> animatedTextFeedback;
    Engine::Ref<Obstacles::ObstacleEventChannel> obstacleEventChannel;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowTakeDamageFeedback(const Character::DealDamageInfo& info);
};

} // namespace Gameplay::Feedbacks
