#include "log_capture.h"

#include "engine/app/engine_types.h"
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/scene/node.h"
#include "game/character/player_move_controller.h"
#include "game/composition/game_types.h"

#include "test_scene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PlayerMoveControllerContent : public TestSupport::SceneTest {};

// The component has no fields and no behaviour; a designer's prefab may still name it, and one that gives
// it fields is refused like any other unknown field.
TEST_F(PlayerMoveControllerContent, ContentNamesItWithoutFields) {
    Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
    Game::RegisterGameTypes(Engine::TypeRegistry::Shared());
    Engine::AssetDatabase assets{std::string(LUMBERLANE_SOURCE_DIR) + "/content"};
    assets.AddSource("racers/plain_racer.json",
                     R"({"nodes": [{"name": "Racer", "components": [{"type": "PlayerMoveController"}]}]})");
    Engine::Node* racer = assets.Instantiate("racers/plain_racer.json", GetScene());
    ASSERT_NE(racer, nullptr);
    EXPECT_NE(racer->GetComponent<Gameplay::Character::PlayerMoveController>(), nullptr);

    assets.AddSource("racers/tuned_racer.json", R"({"nodes": [{"name": "Racer", "components": [
        {"type": "PlayerMoveController", "fields": {"speed": 3}}]}]})");
    TestSupport::LogCapture log;
    EXPECT_EQ(assets.Instantiate("racers/tuned_racer.json", GetScene()), nullptr);
    EXPECT_TRUE(log.Contains("unknown field 'speed' of PlayerMoveController"));
}

} // namespace
