/*
 * Subscribes to the obstacle channel's damage event while enabled and answers each hit in two
 * steps: an animation for the tree, then a text if the hit qualifies. The hit's data arrives with
 * the event, so no state is kept between hits.
 */
#include "game/effects/obstacle_take_damage_feedbacks.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/character/deal_damage_info.h"
#include "game/effects/animated_text_feedback.h"
#include "game/obstacles/obstacle.h"
#include "game/obstacles/obstacle_event_channel.h"

namespace Gameplay::Feedbacks {

void ObstacleTakeDamageFeedbacks::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("animatedTextFeedback", animatedTextFeedback);
    visitor.Field("obstacleEventChannel", obstacleEventChannel);
}

void ObstacleTakeDamageFeedbacks::OnEnable() {
    if (Obstacles::ObstacleEventChannel* channel = obstacleEventChannel.Get()) {
        channel->TakeDamage.Add(this, &ObstacleTakeDamageFeedbacks::ShowTakeDamageFeedback);
    }
}

void ObstacleTakeDamageFeedbacks::OnDisable() {
    if (Obstacles::ObstacleEventChannel* channel = obstacleEventChannel.Get()) {
        // Has to name the same object and method as the Add in OnEnable, or the subscription would
        // outlast the enabled period.
        channel->TakeDamage.Remove(this, &ObstacleTakeDamageFeedbacks::ShowTakeDamageFeedback);
    }
}

void ObstacleTakeDamageFeedbacks::ShowTakeDamageFeedback(const Character::DealDamageInfo& info) {
    Obstacles::Obstacle* tree = info.TakeDamageObject.Get();
    if (!tree) {
        return;
    }
    // Comes before the filter below so that rivals' trees and unmultiplied hits are animated too.
    tree->PlayScaleAnimation();
    if (tree->BelongsTo() != Obstacles::ObstacleAffiliation::Player || !info.Multiplied) {
        return;
    }
    AnimatedTextFeedback* feedback = animatedTextFeedback.Get();
    const Engine::Node* point = tree->MultiplyPoint();
    // Either reference may be empty; the text is then left out while the animation still plays.
    if (feedback && point) {
        feedback->Spawn(point->Position());
    }
}

} // namespace Gameplay::Feedbacks
