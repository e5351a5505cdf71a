#pragma once

#include "engine/core/color.h"
#include "engine/core/vector3.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class FieldVisitor;
}

namespace DevTools {

// One designer field of an object as its Reflect declares it, read for the inspector. Lists and records
// appear as a header row followed by their elements' and fields' rows one level deeper; paths name each
// row ("steps/2/delay/min").
struct InspectedField {
    enum class Kind : uint8_t {
        Bool,
        Int,
        Float,
        Double,
        Integer, // other integer types
        Vec2,
        Vec3,
        Color,
        Enum,
        String,
        Reference,
        List,
        Record,
        Owned,
        Other // shown, not edited (integer vectors, rotations, bytes colours)
    };

    std::string path;
    std::string label;
    int depth = 0;
    Kind kind = Kind::Other;
    // The value in the member its kind uses: boolean; integer (Int, Integer, Enum); number (Float, Double);
    // vector (Vec2 in x and y, Vec3); color; text (String, the enum's name, what a reference points at,
    // a list's size, an owned object's type).
    bool boolean = false;
    int64_t integer = 0;
    double number = 0;
    Engine::Vec3 vector;
    Engine::ColorRGBA color;
    std::string text;
    std::vector<std::string> enumNames;
    // Bounds the declaration states (infinite when open).
    double min = 0;
    double max = 0;
    bool bounded = false;

    // Plain values: numbers, bools, vectors, colours and enum names. Everything else is read-only here.
    bool Editable() const;
};

// An object's Reflect, as the inspector calls it (for a component: [&](auto& v) { c.Reflect(v); }).
using ReflectFunction = std::function<void(Engine::FieldVisitor&)>;

// Every field of the object, in declaration order.
std::vector<InspectedField> ReadFields(const ReflectFunction& reflect);

// Sets the plain field at `path` to the value in `edit` (the member of its kind; for an enum, integer is
// the value or text its name), during a visit of the object's own Reflect so objects that act on a change
// of a field (colliders resizing their shape) see it. Only the object in memory changes; no file is
// written. False when there is no such editable field, the kind differs or the value is out of the
// declared bounds (nothing changes then).
bool WriteField(const ReflectFunction& reflect, std::string_view path, const InspectedField& edit);

} // namespace DevTools
