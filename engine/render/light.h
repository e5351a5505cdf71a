#pragma once

#include "engine/content/enum_names.h"
#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace Engine {

enum class LightType { Directional, Point, Spot };
ENGINE_ENUM_NAMES(LightType, Directional, Point, Spot)

// A light on its node (a directional light shines along the node's forward).
class Light : public Component {
public:
    LightType Type() const { return _type; }
    void SetType(LightType type) { _type = type; }
    ColorRGBA Color() const { return _color; }
    void SetColor(ColorRGBA color) { _color = color; }
    float Intensity() const { return _intensity; }
    // Negative intensities read as 0.
    void SetIntensity(float intensity) { _intensity = intensity > 0.0f ? intensity : 0.0f; }
    float Range() const { return _range; }
    void SetRange(float range) { _range = range; }

    // Designer fields: "type", "color", "intensity", "range".
    void Reflect(FieldVisitor& visitor) override;

private:
    LightType _type = LightType::Directional;
    ColorRGBA _color = ColorRGBA::White();
    float _intensity = 1.0f;
    float _range = 10.0f;
};

} // namespace Engine
