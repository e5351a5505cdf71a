#pragma once

#include "engine/core/color.h"
#include "engine/core/name_hash.h"
#include "engine/core/object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// A material: the shader it is drawn with and the values the game writes, colours and floats by
// property id (HashName of the property name, e.g. "_Color", "_EmissionColor"), and the render queue.
// Materials are assets shared by reference between renderers; a renderer makes its own copies when
// asked for its materials (see Renderer).
class Material : public Object {
public:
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
    void SetColor(std::string_view name, ColorRGBA color) { SetColor(HashName(name), color); }
    // The main colour, "_Color".
    ColorRGBA Color() const { return GetColor(ColorProperty); }
    void SetColor(ColorRGBA color) { SetColor(ColorProperty, color); }

    bool HasFloat(int32_t id) const;
    bool HasFloat(std::string_view name) const { return HasFloat(HashName(name)); }
    // A property never set reads as 0.
    float GetFloat(int32_t id) const;
    float GetFloat(std::string_view name) const { return GetFloat(HashName(name)); }
    void SetFloat(int32_t id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(HashName(name), value); }

    int RenderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue) { _renderQueue = queue; }

    // A new material with the same shader, values and queue, named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

private:
    std::string _shaderName;
    std::vector<std::pair<int32_t, ColorRGBA>> _colors;
    std::vector<std::pair<int32_t, float>> _floats;
    int _renderQueue = GeometryQueue;
};

} // namespace Engine
