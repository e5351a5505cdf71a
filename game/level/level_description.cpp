/*
 * Binds a level description's fields to their content names and checks that the values can make a
 * course. Validate goes through the stretches in order, the player's mix before the rivals', and
 * stops at the first problem, returned as the path of the field and a reason. Empty text means
 * nothing was found wrong.
 */
#include "game/level/level_description.h"

#include "engine/content/field_visitor.h"

namespace Level {

namespace {

// The problem with one side's mix of a stretch, or empty.
std::string MixProblem(const std::vector<TreeShare>& mix, const std::string& where) {
    float total = 0.0f;
    for (size_t i = 0; i < mix.size(); ++i) {
        // Checked before the weight counts, so an entry without a tree is refused even at weight
        // 0: "/fields/stretches/1/rivalTrees/0/tree: names no tree".
        if (!mix[i].tree.IsSet()) {
            return where + "/" + std::to_string(i) + "/tree: names no tree";
        }
        total += mix[i].weight;
    }
    // An empty mix ends here too, its total still 0. A weight of 0 is accepted beside a positive
    // one: 0 and 2 pass, 0 and 0 do not.
    if (total <= 0.0f) {
        return where + ": needs at least one tree with a weight above 0";
    }
    return {};
}

} // namespace

void LevelDescription::Reflect(Engine::FieldVisitor& visitor) {
    Asset::Reflect(visitor);
    visitor.Field("level", level);
    visitor.Field("rootName", rootName);
    visitor.Field("difficult", difficult);
    visitor.Field("type", type);
    visitor.Field("waitForPlayer", waitForPlayer);
    visitor.Field("enemiesBehaviours", enemiesBehaviours);
    visitor.Field("seed", seed).Min(0);
    visitor.Field("firstRow", firstRow).Min(2.0f);
    visitor.Field("rowSpacing", rowSpacing).Min(4.0f);
    visitor.Field("finishGap", finishGap).Min(2.0f);
    visitor.Field("stretches", stretches);
}

std::string LevelDescription::Validate() const {
    if (level.empty() || !level.ends_with(".json")) {
        return "/fields/level: names the template to write, a .json path such as \"levels/forest_01.json\"";
    }
    if (rootName.empty()) {
        return "/fields/rootName: the template's root node needs a name";
    }
    if (stretches.empty()) {
        return "/fields/stretches: a course needs at least one stretch of rows";
    }
    for (size_t i = 0; i < stretches.size(); ++i) {
        const std::string where = "/fields/stretches/" + std::to_string(i);
        if (std::string problem = MixProblem(stretches[i].playerTrees, where + "/playerTrees");
            !problem.empty()) {
            return problem;
        }
        if (std::string problem = MixProblem(stretches[i].rivalTrees, where + "/rivalTrees");
            !problem.empty()) {
            return problem;
        }
    }
    return {};
}

// Stretches of 5 and 8 rows give 13; no stretches give 0.
int LevelDescription::Rows() const {
    int rows = 0;
    for (const TreeStretch& stretch : stretches) {
        rows += stretch.rows;
    }
    return rows;
}

} // namespace Level
