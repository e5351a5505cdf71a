/*
 * Moves its own node over a target and toggles that node's active state. The target's position is
 * read once per Show, so the effect does not follow a target that moves afterwards.
 */
#include "game/effects/complete_effect.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace Gameplay::Feedbacks {

void CompleteEffect::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("offsetY", offsetY);
}

void CompleteEffect::Show(Engine::Node* target) {
    if (!target) {
        Engine::Log::Error("CompleteEffect '" + GetNode().Name() + "': no target to show over");
        return;
    }
    // Moved before being switched on, so it does not appear at its old place first.
    GetNode().SetPosition(target->Position() + Engine::Vec3::Up() * offsetY);
    GetNode().SetActive(true);
}

void CompleteEffect::Hide() {
    GetNode().SetActive(false);
}

} // namespace Gameplay::Feedbacks
