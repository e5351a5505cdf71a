#pragma once

namespace Engine {
class AnalyticsClient;
} // namespace Engine

namespace Services::Analytics {

// The analytics service's shared instance as the game reaches it. The app sets the one it creates (with
// the JSON-lines sink in the data folder); tests set their own. Null until set: reports are then dropped
// with an error. The client must outlive its use here, or be unset first.
Engine::AnalyticsClient* SharedAnalyticsClient();
void SetSharedAnalyticsClient(Engine::AnalyticsClient* client);

} // namespace Services::Analytics
