#include "engine/render/material.h"

#include <algorithm>

namespace Engine {

namespace {

template <typename T> const T* FindValue(const std::vector<std::pair<int32_t, T>>& values, int32_t id) {
    auto it =
        std::find_if(values.begin(), values.end(), [id](const auto& entry) { return entry.first == id; });
    return it == values.end() ? nullptr : &it->second;
}

template <typename T> void StoreValue(std::vector<std::pair<int32_t, T>>& values, int32_t id, T value) {
    auto it =
        std::find_if(values.begin(), values.end(), [id](const auto& entry) { return entry.first == id; });
    if (it == values.end()) {
        values.emplace_back(id, value);
    } else {
        it->second = value;
    }
}

} // namespace

Material::Material(std::string name, std::string shaderName)
    : Object(std::move(name)), _shaderName(std::move(shaderName)) {}

bool Material::HasColor(int32_t id) const {
    return FindValue(_colors, id) != nullptr;
}

ColorRGBA Material::GetColor(int32_t id) const {
    const ColorRGBA* color = FindValue(_colors, id);
    return color ? *color : ColorRGBA{};
}

void Material::SetColor(int32_t id, ColorRGBA color) {
    StoreValue(_colors, id, color);
}

bool Material::HasFloat(int32_t id) const {
    return FindValue(_floats, id) != nullptr;
}

float Material::GetFloat(int32_t id) const {
    const float* value = FindValue(_floats, id);
    return value ? *value : 0.0f;
}

void Material::SetFloat(int32_t id, float value) {
    StoreValue(_floats, id, value);
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(Name() + " (Instance)", _shaderName);
    copy->_colors = _colors;
    copy->_floats = _floats;
    copy->_renderQueue = _renderQueue;
    return copy;
}

} // namespace Engine
