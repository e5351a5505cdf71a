/*
 * Gives a test an analytics client whose events can be inspected in memory. The constructor makes
 * that client the shared one, reports sent through it reach the private sink, and the sink appends
 * them to a public vector. The destructor withdraws the shared pointer.
 */
#pragma once

#include "engine/platform/analytics_client.h"
#include "engine/platform/analytics_sink.h"
#include "game/analytics/shared_analytics_client.h"

#include <memory>
#include <ostream>
#include <variant>
#include <vector>

namespace Engine {
// Readable parameters in failure messages.
inline void PrintTo(const AnalyticsParam& param, std::ostream* out) {
    *out << param.key << "=";
    // The generic lambda prints whichever alternative the parameter holds, so a new alternative
    // needs a stream operator.
    std::visit([out](const auto& value) { *out << value; }, param.value);
}
} // namespace Engine

namespace AnalyticsTest {

// The analytics service's shared instance for one test: a client whose sink keeps what it is handed.
class AnalyticsRecorder {
public:
    AnalyticsRecorder() : _client(std::make_unique<Recording>(delivered)) {
        Services::Analytics::SetSharedAnalyticsClient(&_client);
    }
    ~AnalyticsRecorder() { Services::Analytics::SetSharedAnalyticsClient(nullptr); }
    // A copy's sink would still write into the first recorder's vector, and either destructor
    // would clear the shared pointer.
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    Engine::AnalyticsClient& Client() { return _client; }

    // Declared before the client, so it is destroyed after the sink that holds a reference to it.
    std::vector<Engine::AnalyticsEvent> delivered;

private:
    class Recording : public Engine::AnalyticsSink {
    public:
        explicit Recording(std::vector<Engine::AnalyticsEvent>& out) : _out(out) {}
        bool Deliver(std::span<const Engine::AnalyticsEvent> events) override {
            _out.insert(_out.end(), events.begin(), events.end());
            // Reporting success lets the client drop the batch, so nothing stays pending after a
            // report.
            return true;
        }

    private:
        std::vector<Engine::AnalyticsEvent>& _out;
    };

    Engine::AnalyticsClient _client;
};

} // namespace AnalyticsTest
