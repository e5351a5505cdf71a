#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/ui/fill_bar.h"
#include "game/ui/progress_levels.h"
#include "game/ui/progress_part_move.h"

namespace Engine {
class Node;
} // namespace Engine

namespace Ui::Components {

// One racer's bar: an easing fill with a marker on the end of the visible fill. The marker follows the
// shown fill, not its target, so it slides with the fill instead of jumping ahead of it. The fill bar and
// the optional level texts are found on the bar's own node.
class ProgressBar : public Engine::Component {
public:
    Engine::Ref<ProgressPartMove> partMove;

    FillBar* GetFillBar() const { return _fillBar.Get(); }
    ProgressLevels* Levels() const { return _levels.Get(); }

    // New fill target; the marker to the end of the fill as shown now.
    void Tick(float percent);
    // The fill only; the marker stays.
    void UpdateFill(float percent);
    void UpdateLevels(int current);
    // Empty fill, marker at progress 0.
    void Reset();
    void Show();
    void Hide();

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;

private:
    Engine::Ref<FillBar> _fillBar;
    Engine::Ref<ProgressLevels> _levels;
    Engine::Ref<Engine::Node> _gameObject;
};

} // namespace Ui::Components
