/*
 * Derives a touch's deltas from its stored positions on demand, in pixels or normalised, dropping
 * z on the way.
 */
#include "game/input/input_result.h"

#include "engine/camera/screen.h"

namespace Controllers {

namespace {
Engine::Vec2 Planar(const Engine::Vec3& a, const Engine::Vec3& b) {
    return {a.x - b.x, a.y - b.y};
}
} // namespace

Engine::Vec2 InputResult::DeltaDown() const {
    return Planar(Position.Current, Position.Down);
}

Engine::Vec2 InputResult::DeltaDownNormalized() const {
    return Normalize(DeltaDown());
}

Engine::Vec2 InputResult::DeltaFrame() const {
    return Planar(Position.Current, Position.Previous);
}

Engine::Vec2 InputResult::DeltaFrameNormalized() const {
    return Normalize(DeltaFrame());
}

Engine::Vec2 InputResult::Normalize(Engine::Vec2 pixels) const {
    const float width = static_cast<float>(Engine::Screen::Width());
    // With a width of 1080 and a ratio of 1920/1080, 192 pixels give 0.178 / 1.78 = 0.1, a tenth
    // of the height.
    return {pixels.x / width / _ratio, pixels.y / width / _ratio};
}

} // namespace Controllers
