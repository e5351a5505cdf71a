#include "game/character/health.h"

#include "engine/content/field_visitor.h"

#include <algorithm>

namespace Gameplay::Character {

void Health::OnCreate() {
    _previousValue = max;
    _value = max;
    // Listeners come and go while the race runs (the health bar of the picked tree): room for them is
    // made while the level loads.
    constexpr size_t ListenersExpected = 4;
    Changed.Reserve(ListenersExpected);
}

void Health::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("max", max).Min(1);
    visitor.Field("immortal", _immortal);
}

void Health::TakeDamage(int value) {
    _textDirection = -_textDirection;
    _previousValue = _value;
    _value -= value;
    if (_immortal && _value <= 0) {
        _value = 1;
        Changed.Raise(PercentOf(_value), true);
    } else if (_value <= 0) {
        Ended.Raise();
    } else {
        Changed.Raise(PercentOf(_value), true);
    }
}

void Health::Reset() {
    _previousValue = max;
    _value = max;
    Changed.Raise(1.0f, false);
}

void Health::Add(int value) {
    _value = std::clamp(_value + value, 0, std::max(max, 0));
    Changed.Raise(PercentOf(_value), true);
}

void Health::Set(int value, bool isMax) {
    if (isMax) {
        max = value;
    }
    _value = value;
    Changed.Raise(PercentOf(value), false);
}

float Health::PercentOf(int value) const {
    return max == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(max);
}

} // namespace Gameplay::Character
