/*
 * Converts a race's report into a flat record, and that record to and from one line of JSON.
 * ToJson and FromJson have to agree on key names and types, so a new field needs a change in From,
 * ToJson and FromJson together. Reading is strict: the Read helper refuses a missing key or a
 * wrong type and leaves the reason in the error text, and the first refusal ends the parse without
 * a record.
 */
#include "apps/lumberlane/sim/race_record.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Lumberlane {

namespace {

using Json = nlohmann::ordered_json;

// Reads `key` of `object` into `out`; false, with `error` naming the key, when it is missing or of
// another type.
template <typename T> bool Read(const Json& object, const char* key, T& out, std::string& error) {
    const auto found = object.find(key);
    if (found == object.end()) {
        error = std::string("no \"") + key + "\"";
        return false;
    }
    // The library's own type errors and the ones thrown below end in the same handler, which
    // builds the message from T, so the texts thrown here are never shown.
    try {
        if constexpr (std::is_same_v<T, double>) {
            if (!found->is_number()) {
                throw std::invalid_argument("not a number");
            }
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            // Without this test the library would convert quietly, turning 2.5 into 2.
            if (!found->is_number_integer()) {
                throw std::invalid_argument("not a whole number");
            }
            const auto value = found->get<int64_t>();
            // The value is compared in 64 bits before it is narrowed. For a uint32_t, -1 is below
            // the minimum and 4294967296 is above the maximum of 4294967295, so both are refused
            // instead of wrapping.
            if (value < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                (value > 0 && static_cast<uint64_t>(value) > std::numeric_limits<T>::max())) {
                throw std::invalid_argument("out of range");
            }
        }
        out = found->get<T>();
    } catch (const std::exception&) {
        error = std::string("\"") + key + "\" is not " +
                (std::is_same_v<T, std::string> ? "a string"
                 : std::is_same_v<T, bool>      ? "true or false"
                 : std::is_same_v<T, double>    ? "a number"
                                                : "a whole number in range");
        return false;
    }
    return true;
}

} // namespace

// The race number, seed and skill come from the caller because the report is not asked for them;
// the other fields are copied from the report.
RaceRecord RaceRecord::From(int race, uint32_t seed, std::string skill, const RaceReport& report) {
    RaceRecord record;
    record.race = race;
    record.seed = seed;
    record.level = report.level;
    record.levelName = report.levelName;
    record.location = report.location;
    record.difficulty = report.difficulty;
    record.skill = std::move(skill);
    record.winner = report.winner;
    record.victory = report.victory;
    record.raceTime = report.raceSeconds;
    record.playerHits = report.playerHits;
    record.perfectHits = report.perfectHits;
    record.racers = report.racers;
    record.rivalPatterns = report.rivalPatterns;
    record.frames = report.frames;
    return record;
}

std::string RaceRecord::ToJson() const {
    // Starts as an array so that a race without racers writes [] and not null, which FromJson
    // would refuse.
    Json racerList = Json::array();
    for (const RaceReport::Racer& racer : racers) {
        racerList.push_back({{"name", racer.name}, {"place", racer.place}, {"progress", racer.progress}});
    }
    const Json line = {{"race", race},
                       {"seed", seed},
                       {"level", level},
                       {"level_name", levelName},
                       {"location", location},
                       {"difficulty", difficulty},
                       {"skill", skill},
                       {"winner", winner},
                       {"victory", victory},
                       {"race_time", raceTime},
                       {"player_hits", playerHits},
                       {"perfect_hits", perfectHits},
                       {"racers", racerList},
                       {"rival_patterns", rivalPatterns},
                       {"frames", frames}};
    // A time that is not finite would be written as null, and FromJson would then refuse the line.
    return line.dump();
}

std::optional<RaceRecord> RaceRecord::FromJson(std::string_view line, std::string& error) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    const Json object = Json::parse(line, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    RaceRecord record;
    // The chain stops at the first key that fails, so the error names that key and later ones are
    // not looked at. Keys unknown to this reader are ignored.
    const bool read =
        Read(object, "race", record.race, error) && Read(object, "seed", record.seed, error) &&
        Read(object, "level", record.level, error) && Read(object, "level_name", record.levelName, error) &&
        Read(object, "location", record.location, error) &&
        Read(object, "difficulty", record.difficulty, error) && Read(object, "skill", record.skill, error) &&
        Read(object, "winner", record.winner, error) && Read(object, "victory", record.victory, error) &&
        Read(object, "race_time", record.raceTime, error) &&
        Read(object, "player_hits", record.playerHits, error) &&
        Read(object, "perfect_hits", record.perfectHits, error) &&
        Read(object, "frames", record.frames, error);
    if (!read) {
        return std::nullopt;
    }
    // Reading into a Json accepts a value of any type, so the list test has to follow. A missing
    // key gives the same message as a wrong type.
    Json racerList;
    if (!Read(object, "racers", racerList, error) || !racerList.is_array()) {
        error = "\"racers\" is not a list";
        return std::nullopt;
    }
    for (const Json& entry : racerList) {
        RaceReport::Racer racer;
        if (!entry.is_object() || !Read(entry, "name", racer.name, error) ||
            !Read(entry, "place", racer.place, error) || !Read(entry, "progress", racer.progress, error)) {
            // The prefix tells a key missing inside a racer from the same key missing in the
            // record itself.
            error = "a racer: " + (error.empty() ? std::string("not an object") : error);
            return std::nullopt;
        }
        record.racers.push_back(std::move(racer));
    }
    Json patterns;
    if (!Read(object, "rival_patterns", patterns, error) || !patterns.is_array()) {
        error = "\"rival_patterns\" is not a list";
        return std::nullopt;
    }
    for (const Json& pattern : patterns) {
        // The elements are tested one by one because get would throw on another type, and no
        // handler surrounds this loop.
        if (!pattern.is_string()) {
            error = "\"rival_patterns\" holds something other than a string";
            return std::nullopt;
        }
        record.rivalPatterns.push_back(pattern.get<std::string>());
    }
    return record;
}

} // namespace Lumberlane
