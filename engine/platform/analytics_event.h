#pragma once

#include <string>
#include <variant>
#include <vector>

namespace Engine {

// A parameter value of an analytics event. A string literal becomes a std::string (C++20 variant rules
// never turn a pointer into the bool alternative).
using AnalyticsValue = std::variant<int, double, bool, std::string>;

struct AnalyticsParam {
    std::string key;
    AnalyticsValue value;

    friend bool operator==(const AnalyticsParam&, const AnalyticsParam&) = default;
};

// The parameters in the order they were added; that order is kept all the way to the sink's output.
using AnalyticsParams = std::vector<AnalyticsParam>;

struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

} // namespace Engine
