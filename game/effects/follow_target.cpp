/*
 * Copies the target's world position plus an offset onto its own node, from both the fixed and the
 * late update. The target is resolved each time, so one assigned after creation is followed too.
 */
#include "game/effects/follow_target.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace Others {

void FollowTarget::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("offset", offset);
    visitor.Field("target", target);
}

void FollowTarget::OnCreate() {
    _transform = &GetNode();
    if (!target) {
        Engine::Log::Error("FollowTarget '" + GetNode().Name() + "': no target; it stays where it is");
    }
}

void FollowTarget::OnFixedUpdate() {
    Follow();
}

void FollowTarget::OnLateUpdate() {
    Follow();
}

void FollowTarget::Follow() {
    Engine::Node* node = _transform.Get();
    const Engine::Node* followed = target.Get();
    if (node && followed) {
        // The offset is in world axes and does not turn with the target: a target at (1, 0, 2)
        // with offset (0, 3, 0) gives (1, 3, 2).
        node->SetPosition(followed->Position() + offset);
    }
}

} // namespace Others
