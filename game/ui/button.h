#pragma once

#include "engine/content/call_list.h"
#include "engine/core/name_hash.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

#include <cstdint>
#include <string>

namespace Engine {
class Animator;
class ContentCheck;
class Text;
} // namespace Engine

namespace Ui::Components {

// The game's pressable control. A press runs the designer-bound `downHandler` calls and a release on the
// control runs `upHandler`; a press dragged off the control is cancelled (no `upHandler`). While not
// `interactable` presses are ignored, and a release counts only after a press on this control.
//
// The animator (found on the control's own node when not set) plays "Down" and "Up" from the mirrored
// point of the current state, so a press released half-way animates back from half-way. A control
// without an animator works the same, unanimated.
class Button : public Engine::Component,
               public Engine::IPointerDownHandler,
               public Engine::IPointerUpHandler,
               public Engine::IPointerExitHandler {
public:
    enum class State : int32_t { Idle = 0, Pressed = 1, Showing = 2, Hiding = 3 };

    bool interactable = true;
    Engine::CallList downHandler;
    Engine::CallList upHandler;
    // Optional label, set by SetText.
    Engine::Ref<Engine::Text> text;

    State GetState() const { return _state; }
    // The control's animator; looked up on its node the first time it is needed.
    Engine::Animator* Animator();
    // 1 - min(1, normalized time of the current state on layer 0); 1 without an animator.
    float NormalizedTime();

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
    void OnPointerExit(const Engine::PointerEventData& data) override;
    void OnEnable() override;

    void Show();
    void Hide();
    // Only on a node active in the hierarchy: activates, locks while "Show" plays, then unlocks.
    void ShowAnimated();
    // Locks and plays "Hide", then hides the node. The control stays locked until shown again.
    void HideAnimated();
    void Lock() { interactable = false; }
    void Unlock() { interactable = true; }
    void SetText(const std::string& value);
    void ResetState() { _state = State::Idle; }

    void Reflect(Engine::FieldVisitor& visitor) override;
    // A button can be pressed: it has a size on screen.
    void CheckContent(Engine::ContentCheck& check) const;

private:
    void Release();
    void Play(int32_t stateHash, float normalizedTime);
    Engine::Routine ShowRoutine();
    Engine::Routine HideRoutine();
    // The current state's length in real seconds, after the two frames the animator needs to start it.
    Engine::Routine WaitForCurrentState();

    static constexpr int32_t _up = Engine::HashName("Up");
    static constexpr int32_t _down = Engine::HashName("Down");
    static constexpr int32_t _show = Engine::HashName("Show");
    static constexpr int32_t _hide = Engine::HashName("Hide");
    static constexpr int32_t _isPressedHash = Engine::HashName("IsPressed");

    Engine::Ref<Engine::Animator> _animator;
    State _state = State::Idle;
};

} // namespace Ui::Components
