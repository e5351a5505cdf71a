#pragma once

#include "engine/content/asset.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "game/camera/follow/follow_constraint.h"
#include "game/camera/follow/follow_translation_pattern.h"
#include "game/camera/rig/camera_action.h"

namespace Engine {
class Node;
}

namespace Packages::Cam::Scripts {

// Keeps the rig's node at an offset from a target: the goal is the target's position less offset, limited
// by the constraint when there is one, and the translation pattern decides how far each tick gets.
class CameraFollow : public CameraAction {
public:
    Engine::Ref<Engine::Node> target;
    // Take offset from where the target and the rig stand when the rig initialises.
    bool calculateOffset = false;
    // Target position minus camera position.
    Engine::Vec3 offset{0.0f, -6.0f, 9.0f};
    Engine::AssetRef<FollowTranslationPattern> translationPattern;
    Engine::AssetRef<FollowConstraint> constraint;

    void Initialize(CameraController& controller) override;
    // Does nothing without a target or a translation pattern.
    void Tick(CameraController& controller) override;

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Packages::Cam::Scripts
