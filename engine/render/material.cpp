/*
 * Stores a material's colours and floats in two unsorted lists searched linearly by property id.
 * Reads go through FindValue and writes through StoreValue, while Reflect handles the lists whole
 * and takes the id of a named entry from its name. The lists are separate, so a colour and a float
 * may share an id.
 */
#include "engine/render/material.h"

#include "engine/content/field_visitor.h"

#include <algorithm>

namespace Engine {

namespace {

// The result points into the vector and holds only until the next insertion; the callers here copy
// the value or test for null at once.
template <typename T> const T* FindValue(const std::vector<Material::Property<T>>& values, int32_t id) {
    auto it = std::find_if(values.begin(), values.end(), [id](const auto& entry) { return entry.id == id; });
    return it == values.end() ? nullptr : &it->value;
}

template <typename T>
void StoreValue(std::vector<Material::Property<T>>& values, int32_t id, std::string_view name, T value) {
    auto it = std::find_if(values.begin(), values.end(), [id](const auto& entry) { return entry.id == id; });
    if (it == values.end()) {
        values.push_back({std::string(name), id, value});
    } else {
        it->value = value;
        // An entry first written by id has no name, so the first write by name fills it in.
        // SetFloat with the id of "_Glossiness" leaves the name empty; SetFloat("_Glossiness",
        // 0.7f) then finds the same entry and names it.
        if (it->property.empty()) {
            it->property = name;
        }
    }
}

} // namespace

template <typename T> void Material::Property<T>::Reflect(FieldVisitor& visitor) {
    visitor.Field("property", property);
    visitor.Field("value", value);
    // The id follows the name; a value set by id only keeps its id.
    if (!property.empty()) {
        id = HashName(property);
    }
}

// The template's Reflect is defined in this source file, so both value types must be instantiated
// here for other files to link.
template struct Material::Property<ColorRGBA>;
template struct Material::Property<float>;

Material::Material(std::string name, std::string shaderName) : _shaderName(std::move(shaderName)) {
    SetName(std::move(name));
}

void Material::Reflect(FieldVisitor& visitor) {
    visitor.Field("shader", _shaderName);
    visitor.Field("renderQueue", _renderQueue).Min(0);
    visitor.Field("colors", _colors);
    visitor.Field("floats", _floats);
}

// Tells a stored transparent black from a colour never set, which GetColor alone cannot.
bool Material::HasColor(int32_t id) const {
    return FindValue(_colors, id) != nullptr;
}

ColorRGBA Material::GetColor(int32_t id) const {
    const ColorRGBA* color = FindValue(_colors, id);
    return color ? *color : ColorRGBA{};
}

void Material::SetColor(int32_t id, ColorRGBA color) {
    StoreValue(_colors, id, {}, color);
}

void Material::SetColor(std::string_view name, ColorRGBA color) {
    StoreValue(_colors, HashName(name), name, color);
}

bool Material::HasFloat(int32_t id) const {
    return FindValue(_floats, id) != nullptr;
}

float Material::GetFloat(int32_t id) const {
    const float* value = FindValue(_floats, id);
    return value ? *value : 0.0f;
}

void Material::SetFloat(int32_t id, float value) {
    StoreValue(_floats, id, {}, value);
}

void Material::SetFloat(std::string_view name, float value) {
    StoreValue(_floats, HashName(name), name, value);
}

std::shared_ptr<Material> Material::Clone() const {
    // The lists are copied by value, so later writes to either material leave the other alone.
    // Cloning a clone adds the suffix a second time.
    auto copy = std::make_shared<Material>(Name() + " (Instance)", _shaderName);
    copy->_colors = _colors;
    copy->_floats = _floats;
    copy->_renderQueue = _renderQueue;
    return copy;
}

} // namespace Engine
