#pragma once

#include "engine/content/field_access.h"
#include "engine/core/color.h"
#include "engine/core/quat.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Engine::JsonValues {

// The JSON forms of the plain field values. Each reader leaves the value unchanged and fills `problem`
// ("expected an integer, got \"ten\"") when the JSON does not fit.

// A short description of a JSON value for messages: scalars as written, small containers as written,
// big or deep ones by kind ("an array of 40 values").
std::string Describe(const nlohmann::json& value);
// One token of a JSON pointer, escaped ("~" as "~0", "/" as "~1").
void AppendPointerToken(std::string& pointer, std::string_view token);

bool Read(const nlohmann::json& json, bool& value, std::string& problem);
bool Read(const nlohmann::json& json, int& value, std::string& problem);
bool Read(const nlohmann::json& json, float& value, std::string& problem);
bool Read(const nlohmann::json& json, double& value, std::string& problem);
// Any integer type, through its 64-bit view; a value outside the type's range is refused.
bool Read(const nlohmann::json& json, IntegerField& field, std::string& problem);
bool Read(const nlohmann::json& json, std::string& value, std::string& problem);
bool Read(const nlohmann::json& json, Vec2& value, std::string& problem);
bool Read(const nlohmann::json& json, Vec3& value, std::string& problem);
bool Read(const nlohmann::json& json, Vec2Int& value, std::string& problem);
bool Read(const nlohmann::json& json, Vec3Int& value, std::string& problem);
// Euler angles in degrees [x, y, z].
bool Read(const nlohmann::json& json, Quat& value, std::string& problem);
// [r, g, b, a] or a hex text "RRGGBBAA" (each channel / 255).
bool Read(const nlohmann::json& json, ColorRGBA& value, std::string& problem);
// A hex text "RRGGBBAA" or [r, g, b, a] with integers 0 to 255.
bool Read(const nlohmann::json& json, ColorRGBA8& value, std::string& problem);

nlohmann::json Write(bool value);
nlohmann::json Write(int value);
nlohmann::json Write(float value);
nlohmann::json Write(double value);
nlohmann::json Write(const IntegerField& field);
nlohmann::json Write(const std::string& value);
nlohmann::json Write(const Vec2& value);
nlohmann::json Write(const Vec3& value);
nlohmann::json Write(const Vec2Int& value);
nlohmann::json Write(const Vec3Int& value);
nlohmann::json Write(const Quat& value);
nlohmann::json Write(const ColorRGBA& value);
nlohmann::json Write(const ColorRGBA8& value);

// Formats a number for messages: integers without a fraction, floats in their shortest exact form.
std::string FormatNumber(double value, bool integral);

} // namespace Engine::JsonValues
