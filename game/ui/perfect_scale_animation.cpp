/*
 * Builds a fresh tween sequence from the recipe for each call of Use, leaving the asset itself
 * unchanged, so several items can play it at once.
 */
#include "game/ui/perfect_scale_animation.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace Packages::AnimatedText::Scripts {

void PerfectScaleAnimation::Step::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("scale", scale);
    visitor.Field("duration", duration).Min(0.0f);
    visitor.Field("ease", ease);
}

void PerfectScaleAnimation::Reflect(Engine::FieldVisitor& visitor) {
    Asset::Reflect(visitor);
    visitor.Field("from", from);
    visitor.Field("steps", steps);
}

Engine::Sequence PerfectScaleAnimation::Use(Engine::Node* item) const {
    if (!item) {
        Engine::Log::Error("PerfectScaleAnimation '" + Name() + "': no item to scale");
        return {};
    }
    Engine::Sequence sequence = Engine::Tween::NewSequence();
    const float start = from;
    // The callback captures a copy of the start scale and a reference to the node, not the asset.
    // The node is checked again because it may be gone by the time the sequence starts.
    sequence.SetTarget(item).OnStart([node = Engine::Ref<Engine::Node>(item), start] {
        if (Engine::Node* present = node.Get()) {
            present->SetLocalScale({start, start, start});
        }
    });
    // Durations add up: steps of 0.1 and 0.2 end at 0.3, on the second step's scale.
    for (const Step& step : steps) {
        sequence.Append(Engine::Tween::Scale(item, step.scale, step.duration).SetEase(step.ease));
    }
    return sequence;
}

} // namespace Packages::AnimatedText::Scripts
