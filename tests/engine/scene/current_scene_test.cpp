#include "engine/scene/scene.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CurrentScene, IsTheSceneMadeOrTickedLast) {
    Engine::Scene first;
    EXPECT_EQ(Engine::Scene::Current(), &first);
    {
        Engine::Scene second;
        EXPECT_EQ(Engine::Scene::Current(), &second);
        first.Tick(0.02f);
        EXPECT_EQ(Engine::Scene::Current(), &first);
        EXPECT_EQ(Engine::Time::Current(), &first.GetClock());
        second.Tick(0.02f);
    }
    // The scene being run is gone: the one left takes over.
    EXPECT_EQ(Engine::Scene::Current(), &first);
    EXPECT_EQ(Engine::Time::Current(), &first.GetClock());
}

TEST(CurrentScene, NeverPointsAtADestroyedScene) {
    auto first = std::make_unique<Engine::Scene>();
    auto second = std::make_unique<Engine::Scene>();
    first->GetClock().SetTimeScale(0.5f);
    first.reset(); // made before the current one, destroyed first
    second.reset();
    EXPECT_EQ(Engine::Scene::Current(), nullptr);
    EXPECT_EQ(Engine::Time::Current(), nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f); // reads the default, not a freed clock
}

} // namespace
