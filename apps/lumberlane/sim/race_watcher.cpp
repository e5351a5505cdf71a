/*
 * Follows a running game and boils it down to digests that a replay can be compared with.
 * BeforeFrame must be called ahead of each frame with the number of frames played; it notes the
 * winner once and takes a state digest at every whole second. Hits arrive in between through the
 * damage channel and, with felled objects, feed one event digest that runs through the whole race.
 * Finish returns the totals. The scene must outlive the watcher, which keeps pointers into it.
 */
#include "apps/lumberlane/sim/race_watcher.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/character/deal_damage_info.h"
#include "game/character/health.h"
#include "game/character/player.h"
#include "game/character/unit_event_channel.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/level/win_lose_checker.h"
#include "game/obstacles/obstacle.h"

#include <cmath>

namespace Lumberlane {

RaceWatcher::RaceWatcher(Engine::Scene& scene, float frameSeconds) : _scene(scene) {
    if (frameSeconds > 0.0f) {
        // Rounding matters because 1/60 as a float gives slightly under 60, which truncation would
        // turn into 59. Frames longer than two seconds would round to 0, so 1 is the minimum, as
        // this number is used as a divisor.
        _framesPerSecond = std::max<uint64_t>(1, static_cast<uint64_t>(std::lround(1.0 / frameSeconds)));
    }
    _units = scene.FindComponent<Gameplay::Character::UnitsController>(true);
    _checker = scene.FindComponent<Level::WinLoseChecker>(true);
    // Every racer announces its hits on the one channel the player's racer names.
    Gameplay::Character::Player* player = _units != nullptr ? _units->Player() : nullptr;
    if (auto* channel = player != nullptr ? player->EventChannel() : nullptr) {
        channel->DamageDealt.Add(this,
                                 [this](const Gameplay::Character::DealDamageInfo& info) { OnHit(info); });
        _subscribed = true;
    }
}

RaceWatcher::~RaceWatcher() {
    Gameplay::Character::Player* player = _units != nullptr ? _units->Player() : nullptr;
    // The channel is looked up again through the player, and only if the constructor subscribed.
    if (auto* channel = _subscribed && player != nullptr ? player->EventChannel() : nullptr) {
        channel->DamageDealt.Remove(this);
    }
}

void RaceWatcher::OnHit(const Gameplay::Character::DealDamageInfo& info) {
    // Counts the hits of every racer, unlike the simulator's count of the player's own.
    ++_hits;
    const Gameplay::Character::Unit* dealer = info.Dealer.Get();
    const Gameplay::Obstacles::Obstacle* tree = info.TakeDamageObject.Get();
    _events.Add('h')
        .Add(_frame)
        .AddText(dealer != nullptr ? dealer->GetNode().Name() : "")
        .AddText(tree != nullptr ? tree->GetNode().Name() : "")
        .Add(info.Damage)
        .Add(info.Multiplied);
}

void RaceWatcher::BeforeFrame(uint64_t framesPlayed) {
    _frame = framesPlayed;
    // The empty name makes this run once, so placements stay as they were when the winner was
    // first seen.
    if (_checker != nullptr && _checker->Winner() != nullptr && _winner.empty()) {
        _winner = _checker->Winner()->GetNode().Name();
        if (_units != nullptr) {
            const auto racers = RankRacers(*_units, _checker->Winner());
            _placements.assign(racers.size(), "");
            for (const RaceReport::Racer& racer : racers) {
                // Racers come in roster order and are stored by place: places 2, 1, 3 go to slots
                // 1, 0, 2. RankRacers gives each place once, so no slot stays blank.
                _placements[static_cast<size_t>(racer.place - 1)] = racer.name;
            }
        }
    }
    // At 60 frames a second this fires at 60, 120 and so on; a game of 150 frames has two digests
    // and none for the last half second.
    if (framesPlayed > 0 && framesPlayed % _framesPerSecond == 0) {
        TakeSecond();
    }
}

void RaceWatcher::TakeSecond() {
    const uint64_t second = _frame / _framesPerSecond;
    // A new digest each second, so a comparison shows the first second that went differently.
    Digest state;
    state.Add(second).AddText(_winner);
    if (_units != nullptr) {
        for (const RaceReport::Racer& racer :
             RankRacers(*_units, _checker != nullptr ? _checker->Winner() : nullptr)) {
            state.AddText(racer.name).Add(racer.place).Add(racer.progress);
        }
        for (const auto& unit : _units->Units()) {
            if (unit.Get() != nullptr) {
                const Engine::Vec3& position = unit->GetNode().Position();
                state.Add(position.x).Add(position.y).Add(position.z);
            }
        }
    }
    for (Gameplay::Character::Health* health : _scene.FindComponents<Gameplay::Character::Health>(true)) {
        const std::string& name = health->GetNode().Name();
        state.AddText(name).Add(health->Value());
        SeenHealth& seen = _health[health];
        // The map is keyed by address, so an entry that does not refer to this component, a new
        // one included, starts afresh. Starting at Max() lets an object felled before its first
        // sample count: from 5 to 0.
        if (seen.health.Get() != health) {
            seen = {health, health->Max()};
        }
        // Only the step from above zero to zero or less counts, so an object that stays down is
        // counted once.
        if (seen.value > 0 && health->Value() <= 0) {
            ++_felled;
            _events.Add('f').Add(second).AddText(name);
        }
        seen.value = health->Value();
    }
    _seconds.push_back(state.Hex());
}

RaceWatcher::Outcome RaceWatcher::Finish() {
    // Takes no final digest; without a winner the name and placements are empty.
    return {_winner, _placements, _hits, _felled, _events.Hex()};
}

} // namespace Lumberlane
