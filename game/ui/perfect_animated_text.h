#pragma once

#include "engine/content/asset.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/tween/sequence.h"
#include "engine/ui/text.h"
#include "game/ui/perfect_scale_animation.h"

#include <string>
#include <vector>

namespace Packages::AnimatedText::Scripts {

// A praise text: a random word in a random colour pops in with the scale recipe, optionally followed by a
// multiplier in its own colour and size, and hides itself when the recipe ends. It shows itself once when
// created.
class PerfectAnimatedText : public Engine::Component {
public:
    std::vector<std::string> words;
    std::vector<Engine::ColorRGBA8> colors;
    Engine::AssetRef<PerfectScaleAnimation> animation;
    Engine::ColorRGBA8 multiplierColor{255, 255, 255, 255};
    int multiplierSize = 48;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;

    // A word drawn from `words` and a colour drawn from `colors` (an empty list leaves the text's word or
    // colour as it is), then the pop-in.
    void Show();
    // Show(); a multiplier of 2 or more is appended as " x<multiplier>" in the multiplier colour and size.
    void Show(int multiplier);
    // Kills the recipe without completing it and deactivates.
    void Hide();

    // The multiplier colour as the rich text writes it: eight uppercase hexadecimal digits, RRGGBBAA.
    const std::string& HexColor() const { return _hexColor; }

private:
    void Initialize();

    Engine::Ref<Engine::Text> _innerText;
    Engine::Ref<Engine::Node> _gameObject;
    std::string _hexColor;
    Engine::Sequence _animationSequence;
};

} // namespace Packages::AnimatedText::Scripts
