#pragma once

#include "engine/core/ref.h"
#include "game/ui/a_panel.h"

namespace Engine {
class Text;
}

namespace Ui::Panels {

// The level caption shown over the menu and the race.
class SharedPanel : public APanel {
public:
    Engine::Ref<Engine::Text> levelText;

    // The caption becomes "LEVEL " and the counter. Without a text element nothing is shown.
    void UpdateLevel(int level);

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Ui::Panels
