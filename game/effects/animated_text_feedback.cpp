/*
 * Takes text copies from the scene's pool and pins them to world points. OnStart prewarms with the
 * same template and holder that Spawn later asks for, so the two calls must stay in step.
 */
#include "game/effects/animated_text_feedback.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/pool/pool_manager.h"
#include "game/ui/animated_text.h"
#include "game/ui/snap_ui_to_world_position.h"

namespace Gameplay::Feedbacks {

using Packages::AnimatedText::Scripts::AnimatedText;

void AnimatedTextFeedback::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("additionalPosition", additionalPosition);
    visitor.Field("text", text);
    visitor.Field("holder", holder);
    visitor.Field("prewarm", prewarm).Min(0);
}

void AnimatedTextFeedback::OnStart() {
    // A missing pool is passed over silently here; Spawn is what logs it.
    if (prewarm > 0) {
        if (Pool::PoolManager* pool = Pool::PoolManager::Instance()) {
            pool->Prewarm(text.Get(), prewarm, holder.Get());
        }
    }
}

AnimatedText* AnimatedTextFeedback::Spawn(const Engine::Vec3& position) {
    Pool::PoolManager* pool = Pool::PoolManager::Instance();
    if (!pool) {
        Engine::Log::Error("AnimatedTextFeedback '" + GetNode().Name() + "': the scene has no PoolManager");
        return nullptr;
    }
    AnimatedText* shown = pool->PopOrCreate(text.Get(), holder.Get());
    if (!shown) {
        return nullptr;
    }
    if (auto* snap = shown->GetNode().GetComponent<Ui::Components::SnapUiToWorldPosition>()) {
        // A point at height 2 with an additionalPosition height of 1.5 anchors the text at 3.5.
        // The point is set before Snap, which would otherwise work from the old one.
        snap->SetPosition(position + additionalPosition);
        snap->Snap();
    } else {
        // The copy is already out of the pool, so it is still returned.
        Engine::Log::Error("AnimatedTextFeedback '" + GetNode().Name() + "': text '" + shown->Group() +
                           "' has no SnapUiToWorldPosition; it shows where it stands");
    }
    return shown;
}

} // namespace Gameplay::Feedbacks
