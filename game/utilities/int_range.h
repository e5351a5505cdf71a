#pragma once

namespace Engine {
class FieldVisitor;
}

namespace Others {

// A designer-set pair of int bounds; nothing enforces min <= max.
struct IntRange {
    int min = 0;
    int max = 0;

    IntRange() = default;
    IntRange(int min, int max) : min(min), max(max) {}

    // A new draw from the shared random source on every call: an int in [min, max), max excluded;
    // min when min equals max.
    int Random() const;

    // Designer fields: "min", "max".
    void Reflect(Engine::FieldVisitor& visitor);
};

} // namespace Others
