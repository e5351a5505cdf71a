#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// An argument of a call to the phone's vibrator service. The kinds are kept apart because the phone's
// runtime picks the method overload by them: an int, a long, or a long array (a vibration pattern). A
// call borrows its arguments (the pattern is a view of the caller's array), so making one allocates
// nothing; a backend that keeps them copies them.
using VibratorArgument = std::variant<int32_t, int64_t, std::span<const int64_t>>;
using VibratorArguments = std::span<const VibratorArgument>;

// What a call answers: nothing for void methods, else a bool or a long.
using VibratorResult = std::variant<std::monostate, bool, int64_t>;

// The bridge to the phone's vibrator service: methods called by name with their arguments, e.g.
//   Call("vibrate", {int64_t{50}});  Call("vibrate", {pattern, int32_t{-1}});  Call("cancel");
// A device backend forwards them to the phone; RecordingVibratorBridge records them.
class VibratorBridge {
public:
    virtual ~VibratorBridge() = default;

    VibratorResult Call(std::string_view method, std::initializer_list<VibratorArgument> arguments = {}) {
        return Invoke(method, VibratorArguments(arguments.begin(), arguments.size()));
    }

    // "vibrate(50L)", "vibrate([0L, 100L], -1)", "cancel()": a call as it appears in logs.
    static std::string Describe(std::string_view method, VibratorArguments arguments);

protected:
    virtual VibratorResult Invoke(std::string_view method, VibratorArguments arguments) = 0;
};

} // namespace Engine
