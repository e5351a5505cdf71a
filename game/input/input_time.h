#pragma once

namespace Controllers {

// Scaled game time of a touch's down and of its latest sample.
struct InputTime {
    float Start = 0.0f;
    float Now = 0.0f;

    float Elapsed() const { return Now - Start; }
};

} // namespace Controllers
