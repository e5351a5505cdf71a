/*
 * Ties a text's visibility to a tween: Show activates the node, keeps the sequence the recipe
 * returns and hooks Hide to its completion, while Hide kills that sequence and deactivates the
 * node.
 */
#include "game/ui/animated_tween_text.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace Packages::AnimatedText::Scripts {

void AnimatedTweenText::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("animation", animation);
}

void AnimatedTweenText::OnCreate() {
    Initialize();
}

void AnimatedTweenText::Initialize() {
    // Both references point at the component's own node here; a subclass can override Initialize
    // to scale a different node.
    _gameObject = &GetNode();
    _innerText = &GetNode();
}

void AnimatedTweenText::Show() {
    GetNode().SetActive(true);
    const PerfectScaleAnimation* recipe = animation.Get();
    if (!recipe) {
        Engine::Log::Error("AnimatedTweenText '" + GetNode().Name() + "': no animation");
        return;
    }
    _animationSequence = recipe->Use(_innerText.Get());
    _animationSequence.OnComplete([this] { Hide(); });
}

void AnimatedTweenText::Hide() {
    _animationSequence.Kill();
    // The handle is emptied, so a later Hide does not act on the old sequence.
    _animationSequence = {};
    GetNode().SetActive(false);
}

} // namespace Packages::AnimatedText::Scripts
