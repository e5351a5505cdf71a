/*
 * Builds a two-step scale tween and leaves it to the tween system to run.
 */
#include "game/effects/scale_feedback.h"

#include "engine/content/field_visitor.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace Gameplay::Feedbacks {

void ScaleFeedback::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("targetScale", targetScale).Min(0.0f);
    visitor.Field("duration", duration).Min(0.0f);
}

void ScaleFeedback::Execute(Engine::Node* node) {
    if (!node) {
        return;
    }
    // Appended tweens run one after the other, so a duration of 0.05 takes 0.1 s in all. The
    // second ends at scale 1, not at the scale the node had before.
    Engine::Tween::NewSequence()
        .Append(Engine::Tween::Scale(node, targetScale, duration))
        .Append(Engine::Tween::Scale(node, 1.0f, duration))
        .SetTarget(node);
}

} // namespace Gameplay::Feedbacks
