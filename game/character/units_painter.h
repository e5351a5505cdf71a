#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

#include <vector>

namespace Gameplay::Character {

// The designer's palette for the racers: the player's colour and the colours rivals may wear. Nothing
// hands these out yet; the racer prefabs carry their own colours.
class UnitsPainter : public Engine::Component {
public:
    Engine::ColorRGBA8 playerColor;
    std::vector<Engine::ColorRGBA8> colors;

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Gameplay::Character
