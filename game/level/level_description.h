#pragma once

#include "engine/content/asset.h"
#include "engine/core/ref.h"
#include "game/character/enemy_behaviour_ai_pattern.h"
#include "game/level/level_difficult.h"
#include "game/level/level_type.h"
#include "game/obstacles/obstacle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Level {

// One kind of tree in a stretch's mix, and how often it is drawn against the others.
struct TreeShare {
    Engine::Ref<Gameplay::Obstacles::Obstacle> tree;
    float weight = 1.0f;

    template <typename Visitor> void Reflect(Visitor& visitor) {
        visitor.Field("tree", tree);
        visitor.Field("weight", weight).Min(0.0f);
    }
};

// A run of rows along the course with one mix of trees for the player's corridor and one for the rivals'
// lanes (each of their rows holds three trees, each drawn from the mix).
struct TreeStretch {
    int rows = 1;
    std::vector<TreeShare> playerTrees;
    std::vector<TreeShare> rivalTrees;

    template <typename Visitor> void Reflect(Visitor& visitor) {
        visitor.Field("rows", rows).Min(1);
        visitor.Field("playerTrees", playerTrees);
        visitor.Field("rivalTrees", rivalTrees);
    }
};

// A level as a designer describes it (content/level_descriptions/*.json): what the race is like, not where
// every tree stands. `lumberlane author` writes the level template named by `level` from it: the three
// lanes and their walls, the rows of trees drawn from each stretch's mix with the description's own seed,
// the start, the finish and the rafts. The same description always gives the same template.
class LevelDescription : public Engine::Asset {
public:
    // The template written, relative to the content folder ("levels/forest_03.json").
    std::string level;
    // The template's root node ("Forest03").
    std::string rootName;
    LevelDifficult difficult = LevelDifficult::Easy;
    LevelType type = LevelType::Normal;
    bool waitForPlayer = false;
    // One pattern per rival, in roster order.
    std::vector<Engine::AssetRef<Gameplay::Character::EnemyBehaviourAiPattern>> enemiesBehaviours;
    // Seeds the draws of the tree mixes.
    int seed = 1;
    // Distance from the start to the first row, between rows, and from the last row to the finish.
    float firstRow = 12.0f;
    float rowSpacing = 12.0f;
    float finishGap = 10.0f;
    std::vector<TreeStretch> stretches;

    void Reflect(Engine::FieldVisitor& visitor) override;
    // A description needs the template's path and root name, at least one stretch, and in every stretch a
    // mix for each side with a tree of weight above zero.
    std::string Validate() const override;

    int Rows() const;
};

} // namespace Level
