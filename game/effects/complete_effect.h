#pragma once

#include "engine/scene/component.h"

namespace Gameplay::Feedbacks {

// An effect shown over a target (the winner at the finish), offsetY units above it along world up.
class CompleteEffect : public Engine::Component {
public:
    float offsetY = 0.0f;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // Places the own node over target and switches it on; without a target nothing changes (logged).
    void Show(Engine::Node* target);
    void Hide();
};

} // namespace Gameplay::Feedbacks
