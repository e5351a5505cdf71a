/*
 * Turns the target's position into a goal each tick, lets the constraint alter it, and hands it to
 * the pattern, whose answer becomes the rig's world position.
 */
#include "game/camera/follow/camera_follow.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/camera/follow/follow_constraint.h"
#include "game/camera/follow/follow_translation_pattern.h"
#include "game/camera/rig/camera_controller.h"

namespace Packages::Cam::Scripts {

void CameraFollow::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("target", target);
    visitor.Field("calculateOffset", calculateOffset);
    visitor.Field("offset", offset);
    visitor.Field("translationPattern", translationPattern);
    visitor.Field("constraint", constraint);
}

void CameraFollow::Initialize(CameraController& controller) {
    if (calculateOffset && target) {
        // Makes the first goal the rig's own position: target (0, 0, 9) and rig (0, 6, 0) give (0,
        // -6, 9).
        offset = target->Position() - controller.Position();
    }
}

void CameraFollow::Tick(CameraController& controller) {
    FollowTranslationPattern* pattern = translationPattern.Get();
    if (!target || !pattern) {
        return;
    }
    const Engine::Vec3 position = controller.Position();
    Engine::Vec3 goal = target->Position() - offset;
    // Limiting before the pattern runs means a frozen axis has no distance left to cover.
    if (const FollowConstraint* limit = constraint.Get()) {
        goal = limit->Use(position, goal);
    }
    controller.GetNode().SetPosition(pattern->Use(position, goal));
}

} // namespace Packages::Cam::Scripts
