#pragma once

#include <filesystem>
#include <string>

namespace Engine {
class Scene;
}

namespace Lumberlane {

// Builds the whole game into `scene` from the content folder (the race scene and everything it names),
// with its saved values in the data folder. False, with the reason in `error`, when it cannot.
bool LoadGameScene(Engine::Scene& scene, const std::filesystem::path& contentFolder,
                   const std::filesystem::path& dataFolder, std::string& error);

} // namespace Lumberlane
