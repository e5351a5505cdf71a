#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Gameplay::Character {

// The integer health of a tree. Hits lower it and announce the change or the end; Reset, Add and Set
// refill it. Ended is raised on every hit that leaves the value at or below 0, and the value is not
// clamped there, so a second killing hit ends it again. An immortal health stops every hit at 1.
//
//   health->Ended.Add(this, &Obstacle::OnHealthEnded);
//   health->TakeDamage(4); // Changed(0.6, true) on a health of 10
class Health : public Engine::Component {
public:
    // (percent of Max, smooth): after every change except a hit that ends the health. Listeners animate
    // a smooth change and jump to one that is not.
    Engine::Event<float, bool> Changed;
    Engine::Event<> Ended;

    // Designer-set maximum, at least 1.
    int max = 1;

    int Max() const { return max; }
    int TextDirection() const { return _textDirection; }
    int PreviousValue() const { return _previousValue; }
    int Value() const { return _value; }
    // Value / Max; 0 for a maximum of 0, which content never loads.
    float Percent() const { return PercentOf(_value); }
    bool IsFull() const { return _value == max; }
    bool Immortal() const { return _immortal; }

    void OnCreate() override;
    void Reflect(Engine::FieldVisitor& visitor) override;

    // Flips TextDirection, then lowers the value by `value`; see the class comment for what is raised.
    void TakeDamage(int value);
    // Full again: Changed(1, false).
    void Reset();
    // Raises the value by `value` within [0, Max]: Changed(percent, true). Never ends the health.
    void Add(int value);
    // The value (and first the maximum, when isMax): Changed(percent, false).
    void Set(int value, bool isMax);
    void SetImmortal(bool value) { _immortal = value; }

private:
    float PercentOf(int value) const;

    bool _immortal = false;
    int _textDirection = 1;
    int _previousValue = 0;
    int _value = 0;
};

} // namespace Gameplay::Character
