/*
 * Builds in-memory locations and level templates from a list of sizes, so that progression tests
 * need no content files. The sets are owned here and the template nodes by the scene, while
 * `settings` only points at the sets; keep the catalogue alive while a manager made from it is in
 * use.
 */
#pragma once

#include "engine/scene/scene.h"
#include "game/level/level_info.h"
#include "game/level/levels_manager.h"
#include "game/level/levels_set.h"

#include <memory>
#include <string>
#include <vector>

namespace LevelsTest {

// Locations of the given sizes, each level a template node "L<location>.<level>" with its LevelInfo, and
// settings listing the locations in order.
class LevelCatalogue {
public:
    // Sizes {3, 4} give "L0.0" to "L0.2" and "L1.0" to "L1.3". A size of 0 gives a location
    // without levels.
    LevelCatalogue(Engine::Scene& scene, const std::vector<int>& sizes) {
        for (size_t s = 0; s < sizes.size(); ++s) {
            auto set = std::make_unique<Level::LevelsSet>();
            set->SetName("Location" + std::to_string(s));
            for (int l = 0; l < sizes[s]; ++l) {
                Engine::Node* root = scene.CreateNode("L" + std::to_string(s) + "." + std::to_string(l));
                set->levels.emplace_back(root->AddComponent<Level::LevelInfo>());
            }
            // The pointer is taken before the set is moved; the set itself stays at the same heap
            // address when `_sets` grows.
            settings.sets.emplace_back(set.get());
            _sets.push_back(std::move(set));
        }
    }

    Level::LevelsSet* Set(size_t index) const { return _sets.at(index).get(); }
    Level::LevelInfo* Template(size_t set, size_t level) const {
        return _sets.at(set)->levels.at(level).Get();
    }

    Level::LevelsManager::Settings settings;

private:
    std::vector<std::unique_ptr<Level::LevelsSet>> _sets;
};

} // namespace LevelsTest
