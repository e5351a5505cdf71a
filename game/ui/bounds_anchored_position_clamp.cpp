/*
 * Limits a position to a box centred on the canvas. Initialize computes the box from the screen
 * size, and Clamp scales outside points back towards the centre. The screen is read once, so a new
 * size takes effect after another Initialize.
 */
#include "game/ui/bounds_anchored_position_clamp.h"

#include "engine/camera/screen.h"
#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace Ui::Components {

namespace {
// How many times farther than the box's half-size a coordinate lies, when it lies outside; else 0.
float Overshoot(float value, float min, float max) {
    // The box is centred on zero, so dividing by min serves both sides: with limits -100 and 100,
    // 250 gives 2.5 and 50 gives 0.
    return value < min || value > max ? std::abs(value / min) : 0.0f;
}
} // namespace

void BoundsAnchoredPositionClamp::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("padding", padding).Min(0.0f);
}

void BoundsAnchoredPositionClamp::Initialize(Engine::RectTransform& canvas) {
    const float scale = canvas.GetNode().LocalScale().x;
    // Dividing by the canvas scale turns pixels into canvas units: (1920 - 120) / 2 = 900.
    const Engine::Vec3 size{(static_cast<float>(Engine::Screen::Width()) - padding) / scale,
                            (static_cast<float>(Engine::Screen::Height()) - padding) / scale, 0.0f};
    _bounds = {Engine::Vec3::Zero(), size * 0.5f};
}

Engine::Vec3 BoundsAnchoredPositionClamp::Clamp(const Engine::RectTransform& element) const {
    const Engine::Vec2 anchored = element.AnchoredPosition();
    const Engine::Vec3 position{anchored.x, anchored.y, 0.0f};
    const Engine::Vec3 min = _bounds.Min();
    const Engine::Vec3 max = _bounds.Max();
    // The larger overshoot brings both axes inside: with limits of 100, (300, 400) gives 4 and
    // becomes (75, 100).
    const float k = std::max(Overshoot(position.x, min.x, max.x), Overshoot(position.y, min.y, max.y));
    return k != 0.0f ? position / k : position;
}

} // namespace Ui::Components
