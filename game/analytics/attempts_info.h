#pragma once

#include <string_view>

namespace Services::Analytics {

// The attempt counters kept on the device, saved as JSON text under "AttemptsData".
struct AttemptsInfo {
    // Failed attempts since the last completed level.
    int Attempts = 0;
    // Goals of those failed attempts, summed.
    int Goals = 0;
    // Completion time in seconds, summed.
    float CompleteTime = 0.0f;

    template <typename Visitor> void Reflect(Visitor& visitor) {
        visitor.Field("Attempts", Attempts);
        visitor.Field("Goals", Goals);
        visitor.Field("CompleteTime", CompleteTime);
    }
};

} // namespace Services::Analytics
