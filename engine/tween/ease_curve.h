#pragma once

#include "engine/content/enum_names.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class FieldVisitor;

// A designer-drawn easing curve: keys of (time, value), joined by straight lines or by a smooth cubic
// whose slope at each key follows its neighbours. Tweens read it at their linear progress in [0, 1];
// before the first key and after the last the curve holds the end key's value. A curve without keys is
// the identity (linear).
class EaseCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        void Reflect(FieldVisitor& visitor);
    };
    enum class Interpolation : uint8_t { Linear, Smooth };

    EaseCurve() = default;
    // Keys are ordered by time (keys with equal times keep their order: a step).
    explicit EaseCurve(std::vector<Key> keys, Interpolation interpolation = Interpolation::Smooth);

    float Evaluate(float t) const;

    const std::vector<Key>& Keys() const { return _keys; }
    Interpolation GetInterpolation() const { return _interpolation; }

    // Designer fields, as a record: {"keys": [{"time": 0, "value": 0}, ...], "interpolation": "Smooth"}.
    // Keys read in any order are sorted by time afterwards, as the constructor does.
    void Reflect(FieldVisitor& visitor);

private:
    float Slope(size_t index) const;

    std::vector<Key> _keys;
    Interpolation _interpolation = Interpolation::Smooth;
};
ENGINE_ENUM_NAMES(EaseCurve::Interpolation, Linear, Smooth)

} // namespace Engine
