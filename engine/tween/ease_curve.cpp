#include "engine/tween/ease_curve.h"

#include "engine/content/field_visitor.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

void SortByTime(std::vector<EaseCurve::Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const EaseCurve::Key& a, const EaseCurve::Key& b) { return a.time < b.time; });
}

} // namespace

EaseCurve::EaseCurve(std::vector<Key> keys, Interpolation interpolation)
    : _keys(std::move(keys)), _interpolation(interpolation) {
    SortByTime(_keys);
}

void EaseCurve::Key::Reflect(FieldVisitor& visitor) {
    visitor.Field("time", time);
    visitor.Field("value", value);
}

void EaseCurve::Reflect(FieldVisitor& visitor) {
    visitor.Field("keys", _keys);
    visitor.Field("interpolation", _interpolation);
    // Sorting a list already in order changes nothing, so writers and copies see the curve unchanged.
    SortByTime(_keys);
}

float EaseCurve::Slope(size_t index) const {
    // Central difference inside, one-sided at the ends; keys at the same time give a flat slope.
    const size_t before = index == 0 ? 0 : index - 1;
    const size_t after = index + 1 < _keys.size() ? index + 1 : index;
    const float span = _keys[after].time - _keys[before].time;
    return span > 0.0f ? (_keys[after].value - _keys[before].value) / span : 0.0f;
}

float EaseCurve::Evaluate(float t) const {
    if (_keys.empty()) {
        return t;
    }
    if (std::isnan(t) || t <= _keys.front().time) {
        return _keys.front().value;
    }
    if (t >= _keys.back().time) {
        return _keys.back().value;
    }
    // The segment [a, b] with a.time <= t < b.time.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), t,
                                       [](float time, const Key& key) { return time < key.time; });
    const size_t b = static_cast<size_t>(next - _keys.begin());
    const size_t a = b - 1;
    const float span = _keys[b].time - _keys[a].time;
    const float s = (t - _keys[a].time) / span;
    const float va = _keys[a].value;
    const float vb = _keys[b].value;
    if (_interpolation == Interpolation::Linear) {
        return va + (vb - va) * s;
    }
    // Cubic Hermite between the two keys.
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * va + h10 * span * Slope(a) + h01 * vb + h11 * span * Slope(b);
}

} // namespace Engine
