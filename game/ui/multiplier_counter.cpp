/*
 * Plays the count-up as a routine that chases _targetMultiplier. Activate resets the target and
 * starts the routine, raises only move the target, and the routine closes the gap one step at a
 * time, writing prefix and number to the view.
 */
#include "game/ui/multiplier_counter.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/utilities/wait_for_frames.h"

namespace Ui::Components {

void MultiplierCounter::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("delayFrames", delayFrames).Min(0);
    visitor.Field("prefix", prefix);
    visitor.Field("view", view);
}

void MultiplierCounter::OnCreate() {
    _animator = GetNode().GetComponent<Engine::Animator>();
}

// The flag is set before the routine starts: with shown value and target both 1, the loop would
// otherwise end at once.
void MultiplierCounter::Activate() {
    _isActive = true;
    Show();
    StartRoutine(IncreaseMultiplierSmooth());
}

void MultiplierCounter::Show() {
    GetNode().SetActive(true);
    _targetMultiplier = 1;
    if (CounterView* shown = view.Get()) {
        shown->Show({});
    }
}

void MultiplierCounter::Hide() {
    GetNode().SetActive(false);
}

Engine::Routine MultiplierCounter::IncreaseMultiplierSmooth() {
    int multiplier = 1;
    // Ends once deactivated and caught up; a target lowered below the shown value (Show again) counts as
    // caught up, or the routine would wait for ever.
    while (_isActive || multiplier < _targetMultiplier) {
        if (multiplier < _targetMultiplier) {
            ++multiplier;
            if (CounterView* shown = view.Get()) {
                shown->UpdateCountAnimated(prefix + std::to_string(multiplier));
            }
            // The pause follows each step. With a delay of 3, a target raised from 1 to 3 shows
            // x2, waits 3 frames, shows x3 and waits again.
            Utilities::WaitForFrames step(delayFrames);
            co_await Engine::Wait(step);
        } else {
            co_await Engine::NextFrame();
        }
    }
}

} // namespace Ui::Components
