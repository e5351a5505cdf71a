#pragma once

#include "engine/content/enum_names.h"

#include <cstdint>

namespace Services::Analytics {

// The progression steps handed to AnalyticsProvider extensions.
enum class AnalyticsProgressionEventType : int32_t { Started = 0, Completed = 1, Failed = 2 };
ENGINE_ENUM_NAMES(AnalyticsProgressionEventType, Started, Completed, Failed)

} // namespace Services::Analytics
