#pragma once

#include "engine/content/asset.h"
#include "engine/core/color.h"
#include "engine/core/name_hash.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class FieldVisitor;

// A material: the shader it is drawn with and the values the game writes, colours and floats by
// property id (HashName of the property name, e.g. "_Color", "_EmissionColor"), and the render queue.
// Materials are assets shared by reference between renderers; a renderer makes its own copies when
// asked for its materials (see Renderer). A material file:
//   {"type": "Material", "fields": {"shader": "Lit", "renderQueue": 2000,
//    "colors": [{"property": "_Color", "value": [1, 1, 1, 1]}], "floats": [{"property": "_Glossiness",
//    "value": 0.5}]}}
// Materials made in code are held by shared_ptr (renderers keep such a material alive while they use it).
class Material : public Asset, public std::enable_shared_from_this<Material> {
public:
    // One property value; the name is kept for content (empty for a value set by id only).
    template <typename T> struct Property {
        std::string property;
        int32_t id = 0;
        T value{};
        void Reflect(FieldVisitor& visitor);
    };

    static constexpr int32_t ColorProperty = HashName("_Color");
    // The queue of opaque geometry; transparent objects draw from 3000 up.
    static constexpr int GeometryQueue = 2000;

    explicit Material(std::string name = {}, std::string shaderName = {});

    static int32_t PropertyToId(std::string_view name) { return HashName(name); }

    const std::string& ShaderName() const { return _shaderName; }
    void SetShaderName(std::string shaderName) { _shaderName = std::move(shaderName); }

    bool HasColor(int32_t id) const;
    bool HasColor(std::string_view name) const { return HasColor(HashName(name)); }
    // A property never set reads as transparent black.
    ColorRGBA GetColor(int32_t id) const;
    ColorRGBA GetColor(std::string_view name) const { return GetColor(HashName(name)); }
    void SetColor(int32_t id, ColorRGBA color);
    void SetColor(std::string_view name, ColorRGBA color);
    // The main colour, "_Color".
    ColorRGBA Color() const { return GetColor(ColorProperty); }
    void SetColor(ColorRGBA color) { SetColor(ColorProperty, color); }

    bool HasFloat(int32_t id) const;
    bool HasFloat(std::string_view name) const { return HasFloat(HashName(name)); }
    // A property never set reads as 0.
    float GetFloat(int32_t id) const;
    float GetFloat(std::string_view name) const { return GetFloat(HashName(name)); }
    void SetFloat(int32_t id, float value);
    void SetFloat(std::string_view name, float value);

    int RenderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue) { _renderQueue = queue; }

    // A new material with the same shader, values and queue, named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    void Reflect(FieldVisitor& visitor) override;

private:
    std::string _shaderName;
    std::vector<Property<ColorRGBA>> _colors;
    std::vector<Property<float>> _floats;
    int _renderQueue = GeometryQueue;
};

} // namespace Engine
