/*
 * Answers each call with false and a reason in `error`, leaving the scene and both folders
 * untouched.
 */
#include "apps/lumberlane/sim/game_loading.h"

namespace Lumberlane {

bool LoadGameScene(Engine::Scene&, const std::filesystem::path&, const std::filesystem::path&,
                   std::string& error) {
    error = "the game cannot be built from content yet: its composition root is still missing";
    return false;
}

} // namespace Lumberlane
