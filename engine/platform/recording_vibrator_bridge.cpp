#include "engine/platform/recording_vibrator_bridge.h"

#include "engine/core/log.h"

namespace Engine {

VibratorResult RecordingVibratorBridge::Invoke(std::string_view method, const VibratorArguments& arguments) {
    Log::Debug("vibrator: " + Describe(method, arguments));
    _calls.push_back(RecordedCall{std::string(method), arguments});
    auto it = _results.find(method);
    return it == _results.end() ? VibratorResult{} : it->second;
}

} // namespace Engine
