#pragma once

namespace Others {

// A designer-set pair of bounds. Nothing enforces min <= max; a reversed range draws and interpolates
// the same way, from min towards max.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    FloatRange() = default;
    FloatRange(float min, float max) : min(min), max(max) {}

    template <typename Visitor> void Reflect(Visitor& visitor) {
        visitor.Field("min", min);
        visitor.Field("max", max);
    }

    // A new draw from the shared random source on every call: a float in [min, max], both ends included.
    float Random() const;
};

} // namespace Others
