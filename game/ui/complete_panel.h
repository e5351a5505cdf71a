#pragma once

#include "engine/core/ref.h"
#include "game/ui/a_panel.h"

namespace Engine {
class Text;
}

namespace Ui::Panels {

// The screen after a won race. Its texts are authored; its continue control is wired to the
// completion state in content.
class CompletePanel : public APanel {
public:
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::Text> scoreText;
    Engine::Ref<Engine::Text> bestScoreText;

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Ui::Panels
