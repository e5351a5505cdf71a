#include "log_capture.h"
#include "shipped_content.h"
#include "test_scene.h"

#include "engine/content/prefab.h"
#include "engine/navigation/navigation_world.h"
#include "game/level/level_creator.h"
#include "game/level/level_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Each shipped level copied as the game copies it builds its navigation from its bake: the key the
// authoring tool wrote is the key of the geometry the game's copy has, so a first load rasterises
// nothing (and the mesh is the one a rasterisation gives, which the bake tests hold).
class ShippedLevelBakes : public TestSupport::SceneTest {
protected:
    TestSupport::ShippedContent content;
};

TEST_F(ShippedLevelBakes, EveryLevelCopyBuildsItsMeshFromItsBake) {
    Level::LevelCreator creator{GetScene()};
    Engine::NavigationWorld& navigation = GetScene().Service<Engine::NavigationWorld>();
    TestSupport::LogCapture log;
    size_t levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(TestSupport::ShippedContent::Folder()) / "levels")) {
        const std::string path = "levels/" + entry.path().filename().string();
        const Engine::Prefab* prefab = content.assets.LoadPrefab(path);
        ASSERT_NE(prefab, nullptr) << path;
        auto* info = prefab->RootComponent<Level::LevelInfo>();
        ASSERT_NE(info, nullptr) << path;
        ASSERT_NE(creator.Create(info), nullptr) << path;
        navigation.Synchronize();
        ++levels;
        EXPECT_EQ(navigation.BakedBuilds(), levels) << path << " rasterised its mesh";
        EXPECT_TRUE(navigation.HasNavMesh()) << path;
        GetScene().FlushDestroyed();
    }
    EXPECT_GE(levels, 15u);
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

} // namespace
