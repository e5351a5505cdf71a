/*
 * Turns a race record into one line of JSON and back. Both directions use the same key names, so a
 * field added to the record has to be added to the writer and the reader together. Reading insists
 * on the listed keys and their kinds but ignores unknown keys; on failure the caller gets a reason
 * and no record.
 */
#include "apps/lumberlane/report/race_record.h"

#include "engine/platform/json_text.h"

#include <nlohmann/json.hpp>

namespace Lumberlane {

std::string ToJsonLine(const RaceRecord& record) {
    // The ordered variant keeps the keys in the order they are added here; the plain json type
    // would sort them by name.
    nlohmann::ordered_json line;
    line["location"] = record.location;
    line["level"] = record.level;
    line["levelNumber"] = record.levelNumber;
    line["difficulty"] = record.difficulty;
    line["skill"] = record.skill;
    line["seed"] = record.seed;
    line["victory"] = record.victory;
    line["winner"] = record.winner;
    line["raceSeconds"] = record.raceSeconds;
    line["playerHits"] = record.playerHits;
    line["perfectHits"] = record.perfectHits;
    line["finishOrder"] = record.finishOrder;
    return Engine::JsonText::Dump(line);
}

std::optional<RaceRecord> FromJsonLine(const std::string& line, std::string& problem) {
    const auto parsed = Engine::JsonText::Parse<nlohmann::json>(line, problem);
    if (!parsed) {
        return std::nullopt;
    }
    const nlohmann::json& json = *parsed;
    if (!json.is_object()) {
        problem = "a race record is a JSON object";
        return std::nullopt;
    }
    RaceRecord record;
    // Copies one key's value into a field, or names the key in `problem`. The kind is tested
    // before the conversion because get() throws on a mismatch such as text for a number, and
    // silently turns 2.5 into 2 for an int.
    const auto read = [&](const char* key, auto& out, auto isKind) {
        const auto found = json.find(key);
        if (found == json.end() || !isKind(*found)) {
            problem = std::string("'") + key + "' is missing or of the wrong kind";
            return false;
        }
        out = found->template get<std::remove_reference_t<decltype(out)>>();
        return true;
    };
    const auto isString = [](const nlohmann::json& v) { return v.is_string(); };
    const auto isWhole = [](const nlohmann::json& v) { return v.is_number_integer(); };
    // The parser stores a whole number without a minus sign as unsigned, so a seed of 7 passes and
    // -7 is turned down.
    const auto isUnsigned = [](const nlohmann::json& v) { return v.is_number_unsigned(); };
    const auto isNumber = [](const nlohmann::json& v) { return v.is_number(); };
    const auto isBool = [](const nlohmann::json& v) { return v.is_boolean(); };
    const auto isList = [](const nlohmann::json& v) {
        if (!v.is_array()) {
            return false;
        }
        for (const auto& entry : v) {
            if (!entry.is_string()) {
                return false;
            }
        }
        return true;
    };
    // The chain stops at the first key that fails, so `problem` names the first bad one in this
    // order.
    const bool complete = read("location", record.location, isString) && read("level", record.level, isString) &&
                          read("levelNumber", record.levelNumber, isWhole) &&
                          read("difficulty", record.difficulty, isString) && read("skill", record.skill, isString) &&
                          read("seed", record.seed, isUnsigned) && read("victory", record.victory, isBool) &&
                          read("winner", record.winner, isString) &&
                          read("raceSeconds", record.raceSeconds, isNumber) &&
                          read("playerHits", record.playerHits, isWhole) &&
                          read("perfectHits", record.perfectHits, isWhole) &&
                          read("finishOrder", record.finishOrder, isList);
    if (!complete) {
        return std::nullopt;
    }
    return record;
}

} // namespace Lumberlane
