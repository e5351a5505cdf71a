/*
 * Answers vibrator calls without a device: Invoke logs the call, stores an owned copy and returns
 * the result set for that method. Kept turns borrowed arguments into owned ones, and Viewed turns
 * them back into views so that the base class can format a stored call.
 */
#include "engine/platform/recording_vibrator_bridge.h"

#include "engine/core/log.h"

namespace Engine {

namespace {
struct Kept {
    RecordingVibratorBridge::RecordedArgument operator()(int32_t value) const { return value; }
    RecordingVibratorBridge::RecordedArgument operator()(int64_t value) const { return value; }
    RecordingVibratorBridge::RecordedArgument operator()(std::span<const int64_t> values) const {
        return std::vector<int64_t>(values.begin(), values.end());
    }
};
struct Viewed {
    VibratorArgument operator()(int32_t value) const { return value; }
    VibratorArgument operator()(int64_t value) const { return value; }
    // The vector is taken by reference because the span points into its storage; a copy would be
    // gone before the span is used.
    VibratorArgument operator()(const std::vector<int64_t>& values) const {
        return std::span<const int64_t>(values);
    }
};
} // namespace

VibratorResult RecordingVibratorBridge::Invoke(std::string_view method, VibratorArguments arguments) {
    if (Log::Writes(LogLevel::Debug)) {
        Log::Debug("vibrator: " + VibratorBridge::Describe(method, arguments));
    }
    RecordedCall& call = _calls.emplace_back();
    call.method = method;
    call.arguments.reserve(arguments.size());
    for (const VibratorArgument& argument : arguments) {
        call.arguments.push_back(std::visit(Kept{}, argument));
    }
    auto it = _results.find(method);
    // A method without an entry gives a default VibratorResult, which holds std::monostate, the
    // answer of a void method.
    return it == _results.end() ? VibratorResult{} : it->second;
}

std::string RecordingVibratorBridge::Describe(const RecordedCall& call) {
    std::vector<VibratorArgument> views;
    views.reserve(call.arguments.size());
    for (const RecordedArgument& argument : call.arguments) {
        views.push_back(std::visit(Viewed{}, argument));
    }
    return VibratorBridge::Describe(call.method, views);
}

} // namespace Engine
