/*
 * Reads a body's marker nodes when asked for a position. The handles are resolved on each call, so
 * a marker that is missing or has since been destroyed gives the body's own position instead.
 */
#include "game/character/parts.h"

#include "engine/content/field_visitor.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"

namespace Gameplay::Character {

Engine::Vec3 Parts::HeadPosition() const {
    const Engine::Node* node = head.Get();
    return node ? node->Position() : GetNode().Position();
}

Engine::Vec3 Parts::CenterPosition() const {
    const Engine::Node* node = center.Get();
    return node ? node->Position() : GetNode().Position();
}

void Parts::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("head", head);
    visitor.Field("center", center);
    visitor.Field("mainCollider", mainCollider);
    visitor.Field("material", material);
}

} // namespace Gameplay::Character
