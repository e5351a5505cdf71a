/*
 * Shows a random word in a random colour and plays a shared scale recipe on the text's node.
 * Creation finds the text and prepares the colour code, then shows once; later calls to Show reuse
 * both. The sequence returned by the recipe is kept so that Hide can stop it, and its completion
 * calls Hide.
 */
#include "game/ui/perfect_animated_text.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"

#include <cstdio>

namespace Packages::AnimatedText::Scripts {

namespace {

// Two digits per channel make eight characters, and the ninth holds the terminator. Red 255, green
// 128, blue 0, alpha 255 gives FF8000FF.
std::string HexOf(Engine::ColorRGBA8 color) {
    char digits[9];
    std::snprintf(digits, sizeof(digits), "%02X%02X%02X%02X", static_cast<unsigned>(color.r),
                  static_cast<unsigned>(color.g), static_cast<unsigned>(color.b),
                  static_cast<unsigned>(color.a));
    return digits;
}

// Null stands for an empty list. The pointer refers into the vector itself, so it must be used
// before the list changes. Passing the size as upper bound relies on Range leaving that bound out.
template <typename T> const T* Draw(const std::vector<T>& values) {
    if (values.empty()) {
        return nullptr;
    }
    return &values[static_cast<size_t>(Engine::Random::Shared().Range(0, static_cast<int>(values.size())))];
}

} // namespace

void PerfectAnimatedText::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("words", words);
    visitor.Field("colors", colors);
    visitor.Field("animation", animation);
    visitor.Field("multiplierColor", multiplierColor);
    visitor.Field("multiplierSize", multiplierSize).Min(1);
}

void PerfectAnimatedText::OnCreate() {
    // Must come before Show, which needs the text found here.
    Initialize();
    Show();
}

void PerfectAnimatedText::Initialize() {
    _innerText = GetNode().GetComponentInChildren<Engine::Text>(true);
    _gameObject = &GetNode();
    // Computed once at creation, so a later change of multiplierColor does not reach the appended
    // multiplier.
    _hexColor = HexOf(multiplierColor);
    if (!_innerText) {
        Engine::Log::Error("PerfectAnimatedText '" + GetNode().Name() + "': no text on its node or below");
    }
}

void PerfectAnimatedText::Show() {
    Engine::Text* text = _innerText.Get();
    if (text) {
        if (const std::string* word = Draw(words)) {
            text->SetText(*word);
        }
        if (const Engine::ColorRGBA8* color = Draw(colors)) {
            text->SetColor(color->ToColor());
        }
    }
    GetNode().SetActive(true);
    const PerfectScaleAnimation* recipe = animation.Get();
    // Without a recipe the text stays visible until Hide is called, as no sequence exists to end
    // it.
    if (!recipe || !text) {
        if (!recipe) {
            Engine::Log::Error("PerfectAnimatedText '" + GetNode().Name() + "': no animation");
        }
        return;
    }
    _animationSequence = recipe->Use(&text->GetNode());
    _animationSequence.OnComplete([this] { Hide(); });
}

void PerfectAnimatedText::Show(int multiplier) {
    // The plain Show has to run first because it replaces the text that the multiplier is appended
    // to.
    Show();
    Engine::Text* text = _innerText.Get();
    if (multiplier < 2 || !text) {
        return;
    }
    text->SetText(text->GetText() + "<size=" + std::to_string(multiplierSize) + "><color=#" + _hexColor +
                  "> x" + std::to_string(multiplier) + "</color></size>");
}

void PerfectAnimatedText::Hide() {
    _animationSequence.Kill();
    _animationSequence = {};
    GetNode().SetActive(false);
}

} // namespace Packages::AnimatedText::Scripts
