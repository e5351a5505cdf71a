#pragma once

#include "engine/core/name_hash.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <cstdint>

namespace Engine {
class Animator;
class RectTransform;
} // namespace Engine

namespace Ui::Components {

class SnapUiToWorldPoint;

// The circle drawn over a tree's face for a perfect hit. It follows its snap point on screen; a hit lands
// perfect while the aim lies within SqrRadius of Position and the circle is shown.
//
//   Ready --Show--> Active --Hide--> Hide --(one frame, then 0.25 s)--> Ready
//
// HideInstant returns to Ready from any state. A Show during the hide does not cancel it: the circle
// still goes back to Ready when the hide ends, which is why whoever places it waits for Ready. A circle
// switched off in the middle of its hide is put back in Ready then, since its hide can no longer end.
class TargetCircle : public Engine::Component {
public:
    enum class State { Ready = 0, Active = 1, Hide = 2 };

    // Scaled seconds the hide animation plays, after a frame for the trigger to be taken.
    static constexpr float HideDelay = 0.25f;

    void OnCreate() override;
    void OnDisable() override;

    State CurrentState() const { return _currentState; }
    bool ArrowsActive() const { return _arrowsActive; }
    float SqrRadius() const { return _sqrRadius; }
    // The screen point the circle stands at (its rectangle's world position).
    Engine::Vec3 Position() const;

    void SetSnapPoint(Engine::Node* node);
    void Show();
    void ShowArrows();
    void Hide();
    void HideInstant();

private:
    Engine::Routine DelayedHide();

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Ref<SnapUiToWorldPoint> _snapUi;
    State _currentState = State::Ready;
    bool _arrowsActive = false;
    float _sqrRadius = 0.0f;
    // The animator layers of the circle and of its arrows.
    int _targetLayer = 0;
    int _arrowsLayer = 1;
    int32_t _showTargetHash = Engine::HashName("ShowTarget");
    int32_t _showArrowHash = Engine::HashName("ShowArrows");
    int32_t _hideHash = Engine::HashName("Hide");
};

} // namespace Ui::Components
