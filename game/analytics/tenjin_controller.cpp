/*
 * Looks the key up on creation, replacing one set earlier through SetApiKey.
 */
#include "game/analytics/tenjin_controller.h"

#include "game/analytics/service_keys.h"

namespace Services {

void TenjinController::OnCreate() {
    _apiKey = ServiceKeys::Read(ApiKeyName, ApiKeyVariable);
}

} // namespace Services
