/*
 * Checks which tree the player's finder picks along the camera's centre line and which events it
 * raises on the way. Each search compares its result with the held target: a change raises Lost
 * for the old tree and then Found for the new one, and an unchanged result raises nothing. The
 * tests change the outcome by switching trees off and on between searches.
 */
#include "../player/player_level.h"
#include "game/character/target_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Gameplay::Obstacles::Obstacle;

// On the camera's centre line (x = 0), from near to far: a tree behind the racer (between the camera
// and the player at z = 0), an enemy-lane tree, then two player trees.
constexpr const char* kSightLine = R"({"nodes": [{"name": "Level", "children": [
    {"name": "Behind", "prefab": "prefabs/trees/birch_tree.json", "position": [0, 0, -1.5]},
    {"name": "Rivals", "prefab": "prefabs/trees/birch_tree.json", "position": [0, 0, 2],
     "overrides": [{"type": "Obstacle", "fields": {"belongsTo": "Enemy"}}]},
    {"name": "Near", "prefab": "prefabs/trees/birch_tree.json", "position": [0, 0, 4]},
    {"name": "Far", "prefab": "prefabs/trees/pine_tree.json", "position": [0, 0, 7]},
    {"name": "Aside", "prefab": "prefabs/trees/pine_tree.json", "position": [2, 0, 3]}
]}]})";

class SightLine : public PlayerTests::PlayerLevel {
protected:
    SightLine() {
        Build(kSightLine);
        Frame(); // the camera is placed behind the pivot
        finder = player->TargetFinder();
        // The fixture's address is the key under which both handlers are added and later removed.
        finder->Found.Add(this,
                          [this](Obstacle* tree) { events.push_back("found " + tree->GetNode().Name()); });
        finder->Lost.Add(this,
                         [this](Obstacle* tree) { events.push_back("lost " + tree->GetNode().Name()); });
    }
    // The handlers write into this fixture's event list, so they are detached before that list is
    // destroyed.
    ~SightLine() override {
        finder->Found.Remove(this);
        finder->Lost.Remove(this);
    }
    std::string TargetName() const { return finder->Target() ? finder->Target()->GetNode().Name() : "none"; }

    Gameplay::Character::TargetFinder* finder = nullptr;
    std::vector<std::string> events;
};

TEST_F(SightLine, TheNearestActivePlayerTreeAheadIsTakenAndEveryChangeAnnounced) {
    finder->Find();
    EXPECT_EQ(TargetName(), "Near") << "behind the racer and the rivals' tree are passed over";
    finder->Find();
    EXPECT_EQ(events, (std::vector<std::string>{"found Near"})) << "found again: nothing raised";

    Tree("Near")->SetIsActive(false);
    finder->Find();
    EXPECT_EQ(TargetName(), "Far");
    // Switching from one tree to another raises the loss first, then the find.
    EXPECT_EQ(events, (std::vector<std::string>{"found Near", "lost Near", "found Far"}));

    Tree("Far")->SetIsActive(false);
    // The first search loses Far and the second finds nothing again, so the total stays at four:
    // found Near, lost Near, found Far, lost Far.
    finder->Find();
    finder->Find();
    EXPECT_EQ(TargetName(), "none");
    EXPECT_EQ(events.back(), "lost Far");
    EXPECT_EQ(events.size(), 4u) << "lost once; later searches raise nothing";
}

TEST_F(SightLine, ThePlayersSearchAnnouncesTheLossBeforeClearingAndTheBaseAfter) {
    // Records what Target() returns while Lost is being raised, which tells whether the target was
    // cleared before or after the handlers ran.
    std::vector<std::string> targetDuringLost;
    finder->Lost.Add(&targetDuringLost, [&](Obstacle*) { targetDuringLost.push_back(TargetName()); });
    finder->Find();
    Tree("Near")->SetIsActive(false);
    Tree("Far")->SetIsActive(false);
    // Near is still the target during this loss, giving the first entry, "Near". The search after
    // it has nothing to lose and adds no entry.
    finder->Find();
    finder->Find();
    Tree("Near")->SetIsActive(true);
    finder->Find();
    // LoseTarget clears first and raises afterwards, so the handler sees no target and adds
    // "none".
    finder->LoseTarget();
    EXPECT_EQ(targetDuringLost, (std::vector<std::string>{"Near", "none"}));
    // The handler refers to a local vector, so it must be gone before the test returns.
    finder->Lost.Remove(&targetDuringLost);

    finder->Find();
    // Reset drops the target silently, so the last event is still the find just before it.
    finder->Reset();
    EXPECT_EQ(TargetName(), "none");
    EXPECT_EQ(events.back(), "found Near") << "Reset raises nothing";

    finder->Find();
    player->Reset();
    EXPECT_EQ(TargetName(), "none") << "the racer's reset between races clears its finder";
    EXPECT_EQ(events.back(), "found Near");
}

} // namespace
