#pragma once

#include "game/analytics/attempts_info.h"

#include <string_view>

namespace Services::Analytics {

// The one implementation of the attempt counter that both legacy analytics front ends expose. The record
// lives in the store DataSaver works on, under AttemptsData.
//
// Saved text is outside input: nothing stored, empty text or text that does not read as the record (bad
// JSON, a field of the wrong type, a number out of range) gives a record of zeros, with one warning for
// text that is there but unreadable. Sums that would overflow stop at the largest int.
class AttemptsCounter {
public:
    static constexpr std::string_view AttemptsData = "AttemptsData";

    static AttemptsInfo GetAttemptsInfo();
    // Writes the record's JSON text; the store commits it before returning.
    static void SetAttemptsInfo(const AttemptsInfo& info);
    // One more failed attempt with its goals.
    static void OnLose(int goals);
};

} // namespace Services::Analytics
