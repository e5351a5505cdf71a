#pragma once

#include "engine/scene/component.h"

namespace Gameplay::Feedbacks {

// A scale punch: the node grows uniformly to targetScale and shrinks back to 1, each half taking
// duration seconds of scaled time. Nothing is kept; the tween ends silently with the node.
class ScaleFeedback : public Engine::Component {
public:
    float targetScale = 1.0f;
    float duration = 0.05f;

    void Reflect(Engine::FieldVisitor& visitor) override;

    void Execute(Engine::Node* node);
};

} // namespace Gameplay::Feedbacks
