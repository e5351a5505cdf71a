#pragma once

#include "engine/platform/analytics_sink.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Appends each delivered event as one JSON line to <data folder>/analytics.jsonl, for a pipeline to ingest:
//   {"event":"level_start","params":{"level_number":1,"level_name":"Level_1"}}
// Parameters keep their order. Floats that are exactly single precision are written with the fewest
// digits that read back as that float; non-finite numbers are written as null. A key given twice keeps
// its first place and its last value. The folder is created on
// the first delivery.
class JsonLinesAnalyticsSink : public AnalyticsSink {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";

    explicit JsonLinesAnalyticsSink(std::filesystem::path dataFolder);

    bool Deliver(std::span<const AnalyticsEvent> events) override;

    const std::filesystem::path& FilePath() const { return _filePath; }

    // The line for one event, without the newline.
    static std::string LineFor(const AnalyticsEvent& event);

private:
    std::filesystem::path _folder;
    std::filesystem::path _filePath;
};

} // namespace Engine
