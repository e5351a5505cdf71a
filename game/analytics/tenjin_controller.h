#pragma once

#include "engine/scene/component.h"

#include <optional>
#include <string>
#include <string_view>

namespace Services {

// The attribution service's controller. The service library is not part of the game, so it connects to
// nothing. Its API key is a secret: not a designer field but a service key (see ServiceKeys), read when
// the component is created and never logged.
class TenjinController : public Engine::Component {
public:
    static constexpr std::string_view ApiKeyName = "TenjinApiKey";
    static constexpr std::string_view ApiKeyVariable = "LUMBERLANE_TENJIN_API_KEY";

    void OnCreate() override;
    void OnStart() override {}
    void Connect() {}
    void OnApplicationPause(bool /*paused*/) {}

    bool HasApiKey() const { return _apiKey.has_value(); }
    // For the service connection only; never log it.
    const std::optional<std::string>& ApiKey() const { return _apiKey; }
    // Tests and tools give the key directly instead of the environment.
    void SetApiKey(std::optional<std::string> apiKey) { _apiKey = std::move(apiKey); }

private:
    std::optional<std::string> _apiKey;
};

} // namespace Services
