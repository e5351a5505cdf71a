#pragma once

#include "engine/animation/animator.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/ui/counter_view.h"

#include <string>

namespace Ui::Components {

// A multiplier that climbs towards its target one step per delayFrames frames, so several raises in a
// row read as a count-up rather than a jump. It keeps running until it is deactivated and has caught up.
class MultiplierCounter : public Engine::Component {
public:
    int delayFrames = 3;
    std::string prefix = "x";
    Engine::Ref<CounterView> view;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;

    // Starts counting from 1.
    void Activate();
    // Lets the count end once it has caught up.
    void Deactivate() { _isActive = false; }
    void IncreaseMultiplier() { ++_targetMultiplier; }
    // Activates the node with a target of 1 and an empty view.
    void Show();
    void Hide();

    int TargetMultiplier() const { return _targetMultiplier; }

private:
    Engine::Routine IncreaseMultiplierSmooth();

    Engine::Ref<Engine::Animator> _animator;
    bool _isActive = false;
    int _targetMultiplier = 1;
};

} // namespace Ui::Components
