#pragma once

#include "engine/animation/animator.h"
#include "engine/core/name_hash.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <string>

namespace Ui::Components {

// The label of a counter and the animator that pulses it when the value changes.
class CounterView : public Engine::Component {
public:
    Engine::Ref<Engine::Text> count;
    Engine::Ref<Engine::Animator> animator;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // Sets the text and activates the view's node.
    void Show(std::string text);
    void UpdateCount(std::string text);
    // Sets the text and plays "UpdateValue" on the first layer from its start.
    void UpdateCountAnimated(std::string text);

private:
    int32_t _updateValueHash = Engine::HashName("UpdateValue");
};

} // namespace Ui::Components
