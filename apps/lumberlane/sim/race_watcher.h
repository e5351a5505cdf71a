#pragma once

#include "apps/lumberlane/sim/digest.h"
#include "apps/lumberlane/sim/race_report.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}
namespace Gameplay::Character {
class Health;
class UnitsController;
struct DealDamageInfo;
} // namespace Gameplay::Character
namespace Level {
class WinLoseChecker;
}

namespace Lumberlane {

// Watches a game frame by frame, only reading it, and sums it up for a replay's checks: a digest of the
// game's state at every whole second of play (each racer's place and position, every tree's health) and,
// at the end, the race's outcome (the winner, the final placements, the log of hits and felled trees).
// A recorded run and its replay watch the same way, so the first second whose digests differ is where
// the replay left the recorded game.
class RaceWatcher {
public:
    struct Outcome {
        std::string winner;
        // Racer names, the winner first.
        std::vector<std::string> placements;
        uint64_t hits = 0;
        uint64_t felledTrees = 0;
        // The digest of the event log: every hit (frame, dealer, tree, damage, perfect) and every felled
        // tree (the second it was seen felled, its name).
        std::string events;

        bool operator==(const Outcome&) const = default;
    };

    RaceWatcher(Engine::Scene& scene, float frameSeconds);
    ~RaceWatcher();
    RaceWatcher(const RaceWatcher&) = delete;
    RaceWatcher& operator=(const RaceWatcher&) = delete;

    // Call before every frame with the frames played so far.
    void BeforeFrame(uint64_t framesPlayed);
    // The state digest of each whole second played so far: entry s - 1 for second s.
    const std::vector<std::string>& Seconds() const { return _seconds; }
    // The race as it stands now.
    Outcome Finish();

private:
    void OnHit(const Gameplay::Character::DealDamageInfo& info);
    void TakeSecond();

    Engine::Scene& _scene;
    uint64_t _framesPerSecond = 60;
    uint64_t _frame = 0;
    Gameplay::Character::UnitsController* _units = nullptr;
    Level::WinLoseChecker* _checker = nullptr;
    bool _subscribed = false;
    Digest _events;
    uint64_t _hits = 0;
    uint64_t _felled = 0;
    // Each tree's health at the last second, by a handle so a new tree at a freed one's address starts
    // afresh.
    struct SeenHealth {
        Engine::Ref<Gameplay::Character::Health> health;
        int value = 0;
    };
    std::map<const Gameplay::Character::Health*, SeenHealth> _health;
    std::string _winner;
    std::vector<std::string> _placements;
    std::vector<std::string> _seconds;
};

} // namespace Lumberlane
