#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/ui/progress_bar.h"

#include <vector>

namespace Gameplay::Character {
class UnitsController;
} // namespace Gameplay::Character

namespace Ui::Components {

// The racers' bars on the game panel: bar i shows racer i of the roster. Fed once per race frame while
// the group is shown; hidden (for a level without rivals) it does nothing. Bars beyond the roster's
// racers are left as they are.
class UnitsProgressBar : public Engine::Component {
public:
    std::vector<Engine::Ref<ProgressBar>> progressBars;

    void UpdateBars();
    // Every bar empty at once.
    void Reset();
    // Shows or hides the whole group.
    void Toggle(bool enabled);

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Ref<Gameplay::Character::UnitsController> _units;
};

} // namespace Ui::Components
