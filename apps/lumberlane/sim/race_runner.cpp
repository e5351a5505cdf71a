/*
 * Checks the options of a sim run and plays its races in one of two ways. Without a level, a
 * single simulator plays race after race, so saved progress and random draws carry over. With a
 * level, the races of this shard go to worker processes and come back in whatever order they
 * finish; a small queue then restores race order before analytics and records go out. Failures
 * travel back as a status and a line of text rather than as exceptions.
 */
#include "apps/lumberlane/sim/race_runner.h"

#include "apps/lumberlane/sim/level_race.h"
#include "apps/lumberlane/sim/race_recording.h"
#include "apps/lumberlane/sim/race_simulator.h"
#include "apps/lumberlane/sim/worker_pool.h"

#include <map>

namespace Lumberlane {

namespace {

RunOutcome Failed(std::string error) {
    return {1, std::move(error)};
}

RunOutcome PlayProgression(const SimOptions& options, const std::function<void(const RaceRecord&)>& onRace) {
    RaceSimulator::Setup setup;
    setup.contentFolder = options.contentFolder;
    setup.dataFolder = options.dataFolder;
    setup.seed = options.seed;
    // Dereferenced without a check because RunRaces has already refused names that Named does not
    // know.
    setup.skill = *Engine::BotSkill::Named(options.skill);
    std::string error;
    auto simulator = RaceSimulator::Start(setup, error);
    if (!simulator) {
        return Failed(error);
    }
    for (int race = 1; race <= options.races; ++race) {
        const auto report = simulator->PlayCycle(error);
        if (!report) {
            // Records of the races before this one have already gone to onRace and stay reported.
            return Failed("race " + std::to_string(race) + ": " + error);
        }
        onRace(RaceRecord::From(race, options.seed, options.skill, *report));
    }
    return {};
}

// Emits finished races in race order, whichever order they arrive in, appending each one's analytics
// lines to the data folder before its record goes out.
class InOrder {
public:
    // Options and callback are held by reference, so both must outlive this object; the race list
    // is its own copy.
    InOrder(const SimOptions& options, std::vector<int> races,
            const std::function<void(const RaceRecord&)>& onRace)
        : _options(options), _races(std::move(races)), _onRace(onRace) {}

    // False, with `error` set, when the analytics lines cannot be kept.
    bool Add(LevelRaceResult result, std::string& error) {
        _waiting.emplace(result.record.race, std::move(result));
        while (_next < _races.size()) {
            // Only the race whose turn it is may leave. With races 2, 5, 8, a result for 5 waits;
            // when 2 arrives, both go out in this one call.
            const auto found = _waiting.find(_races[_next]);
            if (found == _waiting.end()) {
                break;
            }
            // On failure the record is not passed on and _next stays put, so no later race can
            // overtake this one.
            if (!AppendAnalytics(_options.dataFolder, found->second.analytics, error)) {
                return false;
            }
            _onRace(found->second.record);
            _waiting.erase(found);
            ++_next;
        }
        return true;
    }

private:
    const SimOptions& _options;
    std::vector<int> _races;
    const std::function<void(const RaceRecord&)>& _onRace;
    std::map<int, LevelRaceResult> _waiting;
    size_t _next = 0;
};

RunOutcome PlayLevels(const SimOptions& options, const std::function<void(const RaceRecord&)>& onRace) {
    std::string error;
    const std::optional<int> levels = CountCatalogueLevels(options.contentFolder, error);
    if (!levels) {
        return Failed(error);
    }
    // This needs the catalogue's size, so it is checked here and not in RunRaces; it comes before
    // the data folder is touched.
    if (options.level > *levels) {
        return {2, "--level " + std::to_string(options.level) + ": the catalogue has " +
                       std::to_string(*levels) + " level" + (*levels == 1 ? "" : "s")};
    }
    if (!EnsureWritableFolder(options.dataFolder, error)) {
        return Failed(error);
    }
    const std::vector<int> races = RacesOfShard(options.races, options.shard, options.shardCount);
    InOrder inOrder(options, races, onRace);
    LevelRaceSetup setup{options.contentFolder,
                         options.level,
                         options.seed,
                         options.skill,
                         options.recordFile,
                         options.races,
                         {}};
    // The digest covers the whole content folder, so it is computed once for the run, and only
    // when replay files are wanted.
    if (!options.recordFile.empty()) {
        const auto digest = ContentDigest(options.contentFolder, error);
        if (!digest) {
            return Failed(error);
        }
        setup.contentDigest = *digest;
    }
    const bool played = PlayInWorkers(
        setup, races, options.jobs,
        [&](LevelRaceResult result, std::string& problem) { return inOrder.Add(std::move(result), problem); },
        error);
    return played ? RunOutcome{} : Failed(error);
}

} // namespace

RunOutcome RunRaces(const SimOptions& options, const std::function<void(const RaceRecord&)>& onRace) {
    if (!Engine::BotSkill::Named(options.skill)) {
        return {2, "unknown skill '" + options.skill + "'"};
    }
    // Zero and negative levels both mean a progression run.
    if (options.level <= 0) {
        if (options.jobs > 1 || options.shardCount > 1) {
            return {
                2, "--jobs and --shard need --level: races that follow the progression depend on each other"};
        }
        return PlayProgression(options, onRace);
    }
    return PlayLevels(options, onRace);
}

std::vector<int> RacesOfShard(int races, int shard, int shardCount) {
    std::vector<int> slice;
    // The shardCount test stops a step of zero from looping for ever. Ten races, shard 2 of 3,
    // give 2, 5, 8; a shard beyond the race count gives an empty list.
    for (int race = shard; race <= races && shardCount > 0; race += shardCount) {
        slice.push_back(race);
    }
    return slice;
}

uint32_t RaceSeed(uint32_t runSeed, int race) {
    // A splitmix64 finaliser over both numbers: neighbouring races get unrelated seeds.
    uint64_t z = (static_cast<uint64_t>(runSeed) << 32 | static_cast<uint32_t>(race)) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    // The run seed fills the high 32 bits and the race the low 32, so each pair starts from a
    // different number; keeping only the low half of the result means two pairs can still share a
    // seed.
    return static_cast<uint32_t>(z ^ (z >> 31));
}

} // namespace Lumberlane
