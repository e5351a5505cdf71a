#pragma once

#include "engine/core/vector2.h"

namespace Engine {
class FieldVisitor;
}

namespace Others {

// A designer-set pair of 2D bounds, per component.
struct Vector2Range {
    Engine::Vec2 min;
    Engine::Vec2 max;

    Vector2Range() = default;
    Vector2Range(Engine::Vec2 min, Engine::Vec2 max) : min(min), max(max) {}

    // Two float draws from the shared random source, x first, each in [min, max] of its component.
    Engine::Vec2 Random() const;

    // Designer fields: "min", "max".
    void Reflect(Engine::FieldVisitor& visitor);
};

} // namespace Others
