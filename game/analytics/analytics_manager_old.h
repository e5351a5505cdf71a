#pragma once

#include "game/analytics/attempts_info.h"

#include <string_view>

namespace Services::Analytics {

// The older attempt-counting analytics. It reports to no service: what stays is the attempt record on the
// device, restarted after each completed level. No part of the race flow calls it.
class AnalyticsManagerOld {
public:
    static constexpr std::string_view AttemptsData = "AttemptsData";

    static AttemptsInfo GetAttemptsInfo();
    static void SetAttemptsInfo(const AttemptsInfo& info);
    static void OnLose(int goals);
    // The counters start again from zero.
    static void LevelComplete(int level, int goalsToComplete);
    // Adds timeSinceStart to the summed completion time.
    static void SaveCompleteTime(float timeSinceStart);
    static void ObstacleComplete() {}
    static void ObstacleFail() {}
};

} // namespace Services::Analytics
