#include "game/analytics/analytics_manager_old.h"

#include "game/analytics/attempts_counter.h"

namespace Services::Analytics {

AttemptsInfo AnalyticsManagerOld::GetAttemptsInfo() {
    return AttemptsCounter::GetAttemptsInfo();
}

void AnalyticsManagerOld::SetAttemptsInfo(const AttemptsInfo& info) {
    AttemptsCounter::SetAttemptsInfo(info);
}

void AnalyticsManagerOld::OnLose(int goals) {
    AttemptsCounter::OnLose(goals);
}

void AnalyticsManagerOld::LevelComplete(int /*level*/, int /*goalsToComplete*/) {
    // The record is read as the service report would have done, then replaced by a fresh one.
    (void)GetAttemptsInfo();
    SetAttemptsInfo(AttemptsInfo{});
}

void AnalyticsManagerOld::SaveCompleteTime(float timeSinceStart) {
    AttemptsInfo info = GetAttemptsInfo();
    info.CompleteTime += timeSinceStart;
    SetAttemptsInfo(info);
}

} // namespace Services::Analytics
