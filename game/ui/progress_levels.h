#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Engine {
class Text;
} // namespace Engine

namespace Ui::Components {

// The level numbers at the two ends of a progress bar. Either text may be absent.
class ProgressLevels : public Engine::Component {
public:
    Engine::Ref<Engine::Text> currentLevelText;
    Engine::Ref<Engine::Text> nextLevelText;

    // `current` on the current-level text, `current` + 1 on the next-level text.
    void UpdateLevels(int current);

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Ui::Components
