#pragma once

#include "engine/platform/vibrator_bridge.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

// The default vibrator bridge off the phone: records every call (method and arguments, in order), logs
// each at debug level ("vibrator: vibrate(50L)") and answers from a table of results per method;
// "hasVibrator" answers true unless set otherwise, unknown methods answer nothing.
class RecordingVibratorBridge : public VibratorBridge {
public:
    struct RecordedCall {
        std::string method;
        VibratorArguments arguments;

        friend bool operator==(const RecordedCall&, const RecordedCall&) = default;
    };

    RecordingVibratorBridge() { _results["hasVibrator"] = true; }

    void SetResult(std::string method, VibratorResult result) {
        _results[std::move(method)] = std::move(result);
    }
    const std::vector<RecordedCall>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }

protected:
    VibratorResult Invoke(std::string_view method, const VibratorArguments& arguments) override;

private:
    std::vector<RecordedCall> _calls;
    std::map<std::string, VibratorResult, std::less<>> _results;
};

} // namespace Engine
