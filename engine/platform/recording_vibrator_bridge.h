#pragma once

#include "engine/platform/vibrator_bridge.h"

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

// The default vibrator bridge off the phone: records every call (method and arguments, in order), logs
// each at debug level ("vibrator: vibrate(50L)") and answers from a table of results per method;
// "hasVibrator" answers true unless set otherwise, unknown methods answer nothing. The log line is only
// built when debug lines go somewhere, so a quiet run records without it.
class RecordingVibratorBridge : public VibratorBridge {
public:
    // An argument as kept: the pattern copied out of the caller's array.
    using RecordedArgument = std::variant<int32_t, int64_t, std::vector<int64_t>>;

    struct RecordedCall {
        std::string method;
        std::vector<RecordedArgument> arguments;

        friend bool operator==(const RecordedCall&, const RecordedCall&) = default;
    };

    RecordingVibratorBridge() { _results["hasVibrator"] = true; }

    void SetResult(std::string method, VibratorResult result) {
        _results[std::move(method)] = std::move(result);
    }
    const std::vector<RecordedCall>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }

    // The call as Describe writes it: "vibrate([0L, 40L], -1)".
    static std::string Describe(const RecordedCall& call);

protected:
    VibratorResult Invoke(std::string_view method, VibratorArguments arguments) override;

private:
    std::vector<RecordedCall> _calls;
    std::map<std::string, VibratorResult, std::less<>> _results;
};

} // namespace Engine
