#pragma once

#include "engine/content/asset.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"

#include <vector>

namespace Engine {
class Node;
}

namespace Packages::AnimatedText::Scripts {

// A designer's recipe for a pop-in: a uniform scale to start from, then scale steps played one after
// another. Shared by every text that uses it; it keeps no running state.
class PerfectScaleAnimation : public Engine::Asset {
public:
    struct Step {
        float scale = 1.0f;
        float duration = 0.1f;
        Engine::Ease ease = Engine::Ease::OutQuad;

        void Reflect(Engine::FieldVisitor& visitor);
    };

    float from = 0.0f;
    std::vector<Step> steps;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // A sequence, playing from the next tween phase, that sets item's local scale to `from` when it
    // starts and then tweens it through the steps; it ends silently if item is destroyed. No item: an
    // empty handle (logged).
    Engine::Sequence Use(Engine::Node* item) const;
};

} // namespace Packages::AnimatedText::Scripts
