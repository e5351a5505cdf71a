/*
 * Converts single field values between engine types and JSON, and words the messages for values
 * that cannot be taken. The Read overloads check kind and range, mostly through small shared
 * helpers, and on failure return false with `problem` set; on success they leave `problem` alone.
 * Vectors, rotations and colours are read into a local array first, so a bad element leaves the
 * target unchanged. The Write overloads produce forms that Read accepts, with floats passed
 * through their shortest decimal so that files stay readable.
 */
#include "engine/content/json_values.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Engine::JsonValues {

using nlohmann::json;

namespace {

// Counted before the "..." is added, so a description can reach 43 characters.
constexpr size_t kDescribeMaxLength = 40;

// Whether a container is small and shallow enough to quote in a message (dump is recursive, so deep
// values are never dumped).
bool IsSmall(const json& value, int depth) {
    // Strings count as small whatever their length; Describe cuts the long ones.
    if (!value.is_structured()) {
        return true;
    }
    // The outer value has depth 0, so [[[1]]] is still quoted and [[[[1]]]] is not. Testing the
    // size before looping also keeps the walk short on huge input.
    if (depth >= 3 || value.size() > 8) {
        return false;
    }
    for (const auto& element : value) {
        if (!IsSmall(element, depth + 1)) {
            return false;
        }
    }
    return true;
}

// `value` is set before the finite test, so it holds the number even when the result is false.
bool ReadNumber(const json& json, double& value) {
    if (!json.is_number()) {
        return false;
    }
    value = json.get<double>();
    return std::isfinite(value);
}

bool ReadFloatValue(const json& json, float& value) {
    double number = 0;
    // Tested before the cast, because narrowing a double beyond the float range is undefined; 1e39
    // stops here.
    if (!ReadNumber(json, number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return false;
    }
    value = static_cast<float>(number);
    return true;
}

bool ReadIntValue(const json& json, int& value) {
    // Asked first because is_number_integer is true for unsigned values too. 3000000000 is stored
    // as unsigned and fails against 2147483647 here, without passing through a signed type.
    if (json.is_number_unsigned()) {
        const uint64_t number = json.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        value = static_cast<int>(number);
        return true;
    }
    if (json.is_number_integer()) {
        const int64_t number = json.get<int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return false;
        }
        value = static_cast<int>(number);
        return true;
    }
    return false;
}

// N comes from the array passed in, so the required length always matches the target. Elements
// before a bad one are already written, which is why callers pass a scratch array.
template <size_t N> bool ReadFloats(const json& json, float (&out)[N]) {
    if (!json.is_array() || json.size() != N) {
        return false;
    }
    for (size_t i = 0; i < N; ++i) {
        if (!ReadFloatValue(json[i], out[i])) {
            return false;
        }
    }
    return true;
}

template <size_t N> bool ReadInts(const json& json, int (&out)[N]) {
    if (!json.is_array() || json.size() != N) {
        return false;
    }
    for (size_t i = 0; i < N; ++i) {
        if (!ReadIntValue(json[i], out[i])) {
            return false;
        }
    }
    return true;
}

// Always returns false so that a reader can report and leave in one statement. The string "x" read
// as a bool gives: expected true or false, got "x".
bool Fail(std::string& problem, std::string_view expected, const json& got) {
    problem = "expected ";
    problem += expected;
    problem += ", got ";
    problem += Describe(got);
    return false;
}

// The shortest decimal that reads back as the same float, held as a double so files show "0.1".
json ShortestFloat(float value) {
    // Widening 0.1f directly would give 0.10000000149011612. Printing it as a float gives "0.1",
    // and parsing that text gives the double 0.1, which narrows back to the same float.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = value;
    std::from_chars(buffer, result.ptr, shortest);
    return json(shortest);
}

} // namespace

std::string Describe(const json& value) {
    if (!IsSmall(value, 0)) {
        if (value.is_array()) {
            return "an array of " + std::to_string(value.size()) + " values";
        }
        return "an object";
    }
    // By default dump throws on invalid UTF-8; the replace handler keeps a bad string from turning
    // an error message into an exception.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kDescribeMaxLength) {
        text.resize(kDescribeMaxLength);
        text += "...";
    }
    return text;
}

// Escapes a key for a JSON Pointer, one character at a time so that the "~" of an escape is not
// escaped again: "a/b~c" appends "/a~1b~0c".
void AppendPointerToken(std::string& pointer, std::string_view token) {
    pointer += '/';
    for (char c : token) {
        if (c == '~') {
            pointer += "~0";
        } else if (c == '/') {
            pointer += "~1";
        } else {
            pointer += c;
        }
    }
}

bool Read(const json& json, bool& value, std::string& problem) {
    if (!json.is_boolean()) {
        return Fail(problem, "true or false", json);
    }
    value = json.get<bool>();
    return true;
}

bool Read(const json& json, int& value, std::string& problem) {
    // Integers are read inside this condition, so one that fits is already stored when the next
    // test runs. The split gives two messages: 3000000000 "is outside the int range", while 2.5 is
    // "expected an integer".
    if (json.is_number_integer() && !ReadIntValue(json, value)) {
        problem = Describe(json) + " is outside the int range";
        return false;
    }
    if (!json.is_number_integer()) {
        return Fail(problem, "an integer", json);
    }
    return true;
}

bool Read(const json& json, float& value, std::string& problem) {
    // Integers are welcome in a float field; a number fails only when it is not finite or exceeds
    // the float range.
    if (json.is_number() && !ReadFloatValue(json, value)) {
        problem = Describe(json) + " is outside the float range";
        return false;
    }
    if (!json.is_number()) {
        return Fail(problem, "a number", json);
    }
    return true;
}

bool Read(const json& json, double& value, std::string& problem) {
    if (!json.is_number()) {
        return Fail(problem, "a number", json);
    }
    if (!ReadNumber(json, value)) {
        problem = Describe(json) + " is outside the double range";
        return false;
    }
    return true;
}

bool Read(const json& json, IntegerField& field, std::string& problem) {
    if (!json.is_number_integer()) {
        return Fail(problem, "an integer", json);
    }
    // Uses the setter that matches how the number is stored, so a large unsigned value is not seen
    // as negative; the field decides whether it fits.
    const bool fits = json.is_number_unsigned() ? field.SetUnsigned(json.get<uint64_t>())
                                                : field.SetSigned(json.get<int64_t>());
    if (!fits) {
        problem = Describe(json) + " is outside the field's range";
    }
    return fits;
}

bool Read(const json& json, std::string& value, std::string& problem) {
    if (!json.is_string()) {
        return Fail(problem, "a string", json);
    }
    value = json.get<std::string>();
    return true;
}

bool Read(const json& json, Vec2& value, std::string& problem) {
    float v[2];
    if (!ReadFloats(json, v)) {
        return Fail(problem, "[x, y] (2 numbers)", json);
    }
    value = {v[0], v[1]};
    return true;
}

bool Read(const json& json, Vec3& value, std::string& problem) {
    float v[3];
    if (!ReadFloats(json, v)) {
        return Fail(problem, "[x, y, z] (3 numbers)", json);
    }
    value = {v[0], v[1], v[2]};
    return true;
}

bool Read(const json& json, Vec2Int& value, std::string& problem) {
    int v[2];
    if (!ReadInts(json, v)) {
        return Fail(problem, "[x, y] (2 integers)", json);
    }
    value = {v[0], v[1]};
    return true;
}

bool Read(const json& json, Vec3Int& value, std::string& problem) {
    int v[3];
    if (!ReadInts(json, v)) {
        return Fail(problem, "[x, y, z] (3 integers)", json);
    }
    value = {v[0], v[1], v[2]};
    return true;
}

bool Read(const json& json, Quat& value, std::string& problem) {
    float v[3];
    if (!ReadFloats(json, v)) {
        return Fail(problem, "Euler angles in degrees [x, y, z]", json);
    }
    // The three numbers are degrees, the form in which Write gives a rotation back.
    value = Quat::Euler(v[0], v[1], v[2]);
    return true;
}

bool Read(const json& json, ColorRGBA& value, std::string& problem) {
    if (json.is_string()) {
        // Hex text carries 8 bits per channel and is converted to float channels. Array channels
        // are not limited to 0 to 1, only to finite floats.
        if (auto parsed = ParseHexColor(json.get_ref<const std::string&>())) {
            value = parsed->ToColor();
            return true;
        }
        return Fail(problem, "a colour [r, g, b, a] or \"RRGGBBAA\"", json);
    }
    float v[4];
    if (!ReadFloats(json, v)) {
        return Fail(problem, "a colour [r, g, b, a] or \"RRGGBBAA\"", json);
    }
    value = {v[0], v[1], v[2], v[3]};
    return true;
}

bool Read(const json& json, ColorRGBA8& value, std::string& problem) {
    constexpr std::string_view expected = "a colour \"RRGGBBAA\" or [r, g, b, a] (integers 0 to 255)";
    if (json.is_string()) {
        if (auto parsed = ParseHexColor(json.get_ref<const std::string&>())) {
            value = *parsed;
            return true;
        }
        return Fail(problem, expected, json);
    }
    int v[4];
    if (!ReadInts(json, v)) {
        return Fail(problem, expected, json);
    }
    for (int channel : v) {
        // Checked before narrowing to uint8_t, where 256 would wrap to 0.
        if (channel < 0 || channel > 255) {
            return Fail(problem, expected, json);
        }
    }
    value = {static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
             static_cast<uint8_t>(v[3])};
    return true;
}

json Write(bool value) {
    return json(value);
}
json Write(int value) {
    return json(value);
}
json Write(float value) {
    return ShortestFloat(value);
}
json Write(double value) {
    return json(value);
}
json Write(const IntegerField& field) {
    return field.IsSigned() ? json(field.GetSigned()) : json(field.GetUnsigned());
}
json Write(const std::string& value) {
    return json(value);
}
json Write(const Vec2& value) {
    return json::array({ShortestFloat(value.x), ShortestFloat(value.y)});
}
json Write(const Vec3& value) {
    return json::array({ShortestFloat(value.x), ShortestFloat(value.y), ShortestFloat(value.z)});
}
json Write(const Vec2Int& value) {
    return json::array({value.x, value.y});
}
json Write(const Vec3Int& value) {
    return json::array({value.x, value.y, value.z});
}
json Write(const Quat& value) {
    return Write(value.EulerAngles());
}
// Written as numbers instead of hex, which keeps values between the 8-bit steps or above 1.
json Write(const ColorRGBA& value) {
    return json::array(
        {ShortestFloat(value.r), ShortestFloat(value.g), ShortestFloat(value.b), ShortestFloat(value.a)});
}
json Write(const ColorRGBA8& value) {
    return json(ToHex(value));
}

// Integral values lose any fraction, 3.9 giving "3", and must fit a long long. Others are narrowed
// to float, so a bound of 0.1f held as a double prints as "0.1".
std::string FormatNumber(double value, bool integral) {
    char buffer[40];
    std::to_chars_result result;
    if (integral) {
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
    } else {
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    }
    // to_chars adds no terminating zero, so the text ends at result.ptr.
    return std::string(buffer, result.ptr);
}

} // namespace Engine::JsonValues
