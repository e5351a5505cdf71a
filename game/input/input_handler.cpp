/*
 * Each update turns the primary pointer into at most one of three steps, all of which work on the
 * same running sample. Down starts that sample afresh, while Drag and Up refresh it through
 * Sample, which classifies the touch after the new position is in. The event is raised last, so
 * listeners receive a finished sample.
 */
#include "game/input/input_handler.h"

#include "engine/camera/screen.h"
#include "engine/content/field_visitor.h"
#include "engine/input/input.h"
#include "engine/time/time.h"

namespace Controllers {

namespace {
constexpr int PrimaryPointer = 0;

float Now() {
    return static_cast<float>(Engine::Time::GameTime());
}

void RaiseCopy(const Engine::Event<const InputResult&>& event, const InputResult& sample) {
    if (event.HasListeners()) {
        // The copy keeps the values steady for all listeners of this raise, even if one of them
        // leads to _inputResult being changed.
        const InputResult copy = sample;
        event.Raise(copy);
    }
}
} // namespace

void InputHandler::OnCreate() {
    _inputResult = InputResult(static_cast<float>(Engine::Screen::Height()) /
                               static_cast<float>(Engine::Screen::Width()));
}

void InputHandler::OnUpdate() {
    // The press is tested first, so the frame of a press raises OnDown without an OnDrag.
    if (Engine::Input::GetMouseButtonDown(PrimaryPointer)) {
        Down();
    } else if (Engine::Input::GetMouseButton(PrimaryPointer)) {
        Drag();
    } else if (Engine::Input::GetMouseButtonUp(PrimaryPointer)) {
        Up();
    }
}

void InputHandler::Down() {
    const Engine::Vec3 position = Engine::Input::MousePosition();
    _inputResult.State = InputState::None;
    _inputResult.Time.Start = _inputResult.Time.Now = Now();
    // Equal positions make both deltas zero at the press, and the first drag measures its frame
    // delta from here.
    _inputResult.Position.Down = _inputResult.Position.Previous = _inputResult.Position.Current = position;
    RaiseCopy(OnDown, _inputResult);
}

void InputHandler::Drag() {
    Sample();
    RaiseCopy(OnDrag, _inputResult);
}

void InputHandler::Up() {
    Sample();
    RaiseCopy(OnUp, _inputResult);
}

void InputHandler::Sample() {
    _inputResult.Time.Now = Now();
    // This must run before Current is overwritten, or the frame delta would always be zero.
    _inputResult.Position.Previous = _inputResult.Position.Current;
    _inputResult.Position.Current = Engine::Input::MousePosition();
    UpdateState();
}

void InputHandler::UpdateState() {
    if (_inputResult.State == InputState::Moved) {
        return;
    }
    const Engine::Vec2 shift = _inputResult.DeltaDownNormalized();
    // Comparing squares avoids a root. On a 1080 by 1920 screen the default 0.05 is 96 pixels, so
    // a shift of exactly that length is meant not to count yet.
    if (shift.x * shift.x + shift.y * shift.y > startMoveShift * startMoveShift) {
        // Testing movement before time lets a touch in Hold still become Moved.
        _inputResult.State = InputState::Moved;
    } else if (_inputResult.State == InputState::None && _inputResult.Time.Elapsed() > startHoldTime) {
        _inputResult.State = InputState::Hold;
    }
}

void InputHandler::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("startMoveShift", startMoveShift).Min(0.0f);
    visitor.Field("startHoldTime", startHoldTime).Min(0.0f);
}

} // namespace Controllers
