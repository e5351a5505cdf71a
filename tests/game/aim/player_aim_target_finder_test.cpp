#include "../player/player_level.h"
#include "engine/camera/camera.h"
#include "game/character/player_aim_target_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Gameplay::Character::PlayerAimTargetFinder;
using Gameplay::Obstacles::Obstacle;

// A player tree on the camera's centre line, one of the player's lane off to the right, a rivals' tree
// off to the left, and the finder as the designer would place it: on a node at the racer's place, aiming
// through an on-screen marker.
constexpr const char* kMarkerLevel = R"({"nodes": [{"name": "Level", "children": [
    {"name": "Near", "prefab": "prefabs/trees/birch_tree.json", "position": [0, 0, 4]},
    {"name": "Aside", "prefab": "prefabs/trees/pine_tree.json", "position": [2, 0, 3]},
    {"name": "Rivals", "prefab": "prefabs/trees/pine_tree.json", "position": [-2, 0, 3],
     "overrides": [{"type": "Obstacle", "fields": {"belongsTo": "Enemy"}}]},
    {"name": "Marker"},
    {"name": "Finder", "components": [{"type": "PlayerAimTargetFinder",
        "fields": {"aim": "Level/Marker", "treeFinder": "finders/player_target_finder.json"}}]}
]}]})";

class MarkerSightLine : public PlayerTests::PlayerLevel {
protected:
    MarkerSightLine() {
        Build(kMarkerLevel);
        Frame(); // the camera is placed behind the pivot
        marker = level->Find("Marker");
        finder = level->Find("Finder")->GetComponent<PlayerAimTargetFinder>();
        EXPECT_NE(finder, nullptr) << "content names the finder";
        if (finder) {
            finder->Found.Add(
                this, [this](Obstacle* tree) { events.push_back("found " + tree->GetNode().Name()); });
            finder->Lost.Add(this,
                             [this](Obstacle* tree) { events.push_back("lost " + tree->GetNode().Name()); });
        }
    }
    // Puts the marker on the screen point of a tree's trunk.
    void MarkOn(const char* tree) {
        const Engine::Vec3 trunk = Tree(tree)->GetNode().Position() + Engine::Vec3{0, 1, 0};
        marker->SetPosition(Engine::Camera::Main()->WorldToScreenPoint(trunk));
    }
    std::string TargetName() const { return finder->Target() ? finder->Target()->GetNode().Name() : "none"; }

    Engine::Node* marker = nullptr;
    PlayerAimTargetFinder* finder = nullptr;
    std::vector<std::string> events;
};

TEST_F(MarkerSightLine, TheTreeUnderTheMarkerIsTakenNotTheOneOnTheCentreLine) {
    ASSERT_NE(finder, nullptr);
    const Engine::Vec3 centre = Engine::Camera::Main()->WorldToScreenPoint(
        Tree("Near")->GetNode().Position() + Engine::Vec3{0, 1, 0});
    marker->SetPosition(centre);
    finder->Find();
    EXPECT_EQ(TargetName(), "Near");

    MarkOn("Aside");
    finder->Find();
    EXPECT_EQ(TargetName(), "Aside") << "a player tree off the centre line, under the marker";
    finder->Find();
    EXPECT_EQ(events, (std::vector<std::string>{"found Near", "lost Near", "found Aside"}))
        << "found again: nothing raised";

    MarkOn("Rivals");
    finder->Find();
    EXPECT_EQ(TargetName(), "none") << "only a rivals' tree under the marker";
    EXPECT_EQ(events.back(), "lost Aside");
}

} // namespace
