/*
 * Keeps the attempt record as JSON text in the key-value store and holds no copy in memory. Each
 * update reads the whole record, changes it and writes it back, so fields an update does not touch
 * survive.
 */
#include "game/analytics/attempts_counter.h"

#include "engine/content/json_record.h"
#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "game/level/data_saver.h"

#include <limits>
#include <optional>
#include <string>

namespace Services::Analytics {

namespace {

int SaturatingAdd(int a, int b) {
    // Widening one operand makes the addition 64-bit, so 2147483647 + 1 is computed exactly and
    // then cut back to 2147483647.
    long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

} // namespace

AttemptsInfo AttemptsCounter::GetAttemptsInfo() {
    const Engine::KeyValueStore* store = DataSaver::Store();
    if (!store) {
        // Reading without a store quietly gives zeros; only writing reports the missing store as
        // an error.
        return {};
    }
    const std::optional<std::string> text = store->Get(AttemptsData);
    if (!text || text->empty()) {
        return {};
    }
    std::string problem;
    std::optional<AttemptsInfo> info = Engine::JsonRecord::FromJson<AttemptsInfo>(*text, problem);
    if (!info) {
        Engine::Log::Warning("saved \"" + std::string(AttemptsData) + "\" is not a readable record (" +
                             problem + "); the counters start from zero");
        return {};
    }
    return *info;
}

void AttemptsCounter::SetAttemptsInfo(const AttemptsInfo& info) {
    Engine::KeyValueStore* store = DataSaver::Store();
    if (!store) {
        Engine::Log::Error("AttemptsCounter: no store; \"" + std::string(AttemptsData) + "\" is not saved");
        return;
    }
    store->Set(AttemptsData, Engine::JsonRecord::ToJson(info));
}

void AttemptsCounter::OnLose(int goals) {
    // If the saved text is unreadable, this starts from zeros and the write below replaces that
    // text.
    AttemptsInfo info = GetAttemptsInfo();
    info.Attempts = SaturatingAdd(info.Attempts, 1);
    info.Goals = SaturatingAdd(info.Goals, goals);
    SetAttemptsInfo(info);
}

} // namespace Services::Analytics
