#pragma once

#include "engine/content/asset.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/tween/sequence.h"
#include "game/ui/perfect_scale_animation.h"

namespace Packages::AnimatedText::Scripts {

// A text that pops in with its scale recipe when shown and hides itself when the recipe ends.
class AnimatedTweenText : public Engine::Component {
public:
    Engine::AssetRef<PerfectScaleAnimation> animation;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;

    // Activates the node and plays the recipe on the scaled node; the end of the recipe hides it.
    void Show();
    // Kills the recipe without completing it (so its end cannot hide a later show) and deactivates.
    void Hide();

protected:
    // Finds the nodes the text works on.
    virtual void Initialize();

    Engine::Ref<Engine::Node> _gameObject;
    Engine::Ref<Engine::Node> _innerText;
    Engine::Sequence _animationSequence;
};

} // namespace Packages::AnimatedText::Scripts
