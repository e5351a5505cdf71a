/*
 * Builds the JSON text of level templates from their descriptions and compares it with the files
 * on disk, without writing any file. AuthorLevels loads the descriptions in name order, has
 * LevelAuthor::Write produce each text, and marks a result current when the disk holds the same
 * bytes. The text is put together line by line, with commas and indentation chosen by hand, so
 * number formatting, node order and the order of random draws all decide whether a shipped
 * template still matches. Node names are repeated inside reference paths and must change together
 * with them.
 */
#include "apps/lumberlane/author/level_author.h"

#include "apps/lumberlane/author/content_layer_names.h"

#include "engine/content/asset_database.h"
#include "engine/content/enum_names.h"
#include "engine/content/layer_settings.h"
#include "engine/content/prefab.h"
#include "engine/core/random.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Lumberlane {

namespace {

// The index is the lane number used in node names such as Lane0 and Raft2, and in the spawn paths.
constexpr std::array<float, 3> LaneX{-4.0f, 0.0f, 4.0f};
constexpr int PlayerLane = 1;
// A rival's row: three trees across its lane, this far apart.
constexpr float RivalTreeSpacing = 1.3f;
// Must stay below the two distances behind the start that follow: spawns at z = -8 then stand
// between walls that begin at -10, on ground that begins at -19.
constexpr float SpawnBehindStart = 8.0f;
// The ground runs from behind the spawns to past the rafts; the walls from behind the spawns to the
// finish.
constexpr float GroundBehindStart = 19.0f;
// Larger than the raft and camera distances, so the ground still runs under both: 11 against 7 and
// 8.
constexpr float GroundPastFinish = 11.0f;
constexpr float WallsBehindStart = 10.0f;
constexpr float RaftsPastFinish = 7.0f;
constexpr float CameraPastFinish = 8.0f;

// A number as the content files write it: at most three decimals, no trailing zeros, never "-0".
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    std::string out = text;
    // The decimal point stops the stripping, so whole-number zeros survive: "10.000" becomes "10."
    // and then "10", while "-0.250" becomes "-0.25". A value such as -0.0004 prints as "-0.000",
    // shrinks to "-0" and leaves as "0".
    while (out.back() == '0') {
        out.pop_back();
    }
    if (out.back() == '.') {
        out.pop_back();
    }
    return out == "-0" ? "0" : out;
}

std::string Vec(float x, float y, float z) {
    return "[" + Number(x) + ", " + Number(y) + ", " + Number(z) + "]";
}

// Escapes quotes and backslashes and passes other characters through, so the text must not hold
// line breaks or other control characters.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// Picks a tree in proportion to its weight by walking the mix and subtracting. With weights 3 and
// 1 the total is 4; a pick of 3.5 passes the first tree, leaves 0.5 and lands on the second. The
// mix must not be empty.
const Gameplay::Obstacles::Obstacle& Draw(const std::vector<Level::TreeShare>& mix, Engine::Random& random) {
    float total = 0.0f;
    for (const Level::TreeShare& share : mix) {
        total += std::max(0.0f, share.weight);
    }
    float pick = random.Range(0.0f, total);
    for (const Level::TreeShare& share : mix) {
        const float weight = std::max(0.0f, share.weight);
        // The test for a positive weight keeps a pick of exactly 0 from choosing a tree whose
        // weight is zero or negative.
        if (weight > 0.0f && pick <= weight) {
            return *share.tree;
        }
        pick -= weight;
    }
    // The draw's upper end, past rounding: the last tree that can be drawn.
    for (auto it = mix.rbegin(); it != mix.rend(); ++it) {
        if (it->weight > 0.0f) {
            return *it->tree;
        }
    }
    // Reached when no weight is positive; the last tree then stands in for a draw.
    return *mix.back().tree;
}

// Collects lines indented by two spaces per depth. Commas and closing brackets are up to the
// caller.
class TemplateText {
public:
    void Line(int depth, const std::string& text) {
        _out << std::string(static_cast<size_t>(depth) * 2, ' ') << text << '\n';
    }
    std::string Text() const { return _out.str(); }

private:
    std::ostringstream _out;
};

// A collider 3 high centred at y = 1.5, so it stands on y = 0. The `last` flag drops the comma
// that JSON forbids after the final child.
void WriteWall(TemplateText& out, const char* name, float x, float width, float centreZ, float length,
               bool last) {
    out.Line(4, std::string("{\"name\": \"") + name +
                    "\", \"layer\": \"Environment\", \"position\": " + Vec(x, 1.5f, centreZ) + ",");
    out.Line(5, "\"components\": [{\"type\": \"BoxCollider\", \"fields\": {\"size\": " +
                    Vec(width, 3.0f, length) + "}}]}" + (last ? "" : ","));
}

// Positions are local to the parent node: the same markers serve Lanes at the origin and Spawns,
// whose own z moves them behind the start.
void WriteLaneMarkers(TemplateText& out, int depth) {
    for (size_t lane = 0; lane < LaneX.size(); ++lane) {
        out.Line(depth, "{\"name\": \"Lane" + std::to_string(lane) + "\", \"position\": " +
                            Vec(LaneX[lane], 0, 0) + "}" + (lane + 1 < LaneX.size() ? "," : ""));
    }
}

// The location a level belongs to, from its file's name ("levels/snow_02.json" -> "snow"): its ground
// and field materials are materials/ground_<location>.json and materials/field_<location>.json.
std::string LocationOf(const std::string& levelPath) {
    // A name without an underscore is used whole, since substr then takes everything:
    // "levels/snow.json" also gives "snow".
    const std::string stem = std::filesystem::path(levelPath).stem().string();
    return stem.substr(0, stem.find('_'));
}

// A drawn piece of the level: a unit mesh scaled to its place.
void WriteScenery(TemplateText& out, int depth, const std::string& name, const std::string& position,
                  const std::string& scale, const std::string& mesh, const std::string& material, bool last) {
    out.Line(depth, "{\"name\": \"" + name + "\", \"position\": " + position + ", \"scale\": " + scale + ",");
    out.Line(depth + 1, "\"components\": [{\"type\": \"Renderer\", \"fields\": {\"meshName\": \"" + mesh +
                            "\", \"sharedMaterials\": [\"materials/" + material + ".json\"]}}]}" +
                            (last ? "" : ","));
}

} // namespace

// Lengths along z follow from the finish. With firstRow 10, rowSpacing 5, four rows and finishGap
// 12, the last row is at 25 and the finish at 37; the ground runs from -19 to 48 (centre 14.5,
// length 67), the walls from -10 to 37 (centre 13.5, length 47), and the rafts stand at 44.
std::string LevelAuthor::Write(const Level::LevelDescription& description, const TreePath& treePath) {
    const std::string& root = description.rootName;
    const int rows = description.Rows();
    // The clamp keeps a description without rows from placing its last row one spacing before
    // firstRow. Rows() has to agree with the rows walked in the tree loop, or the finish no longer
    // follows the last trunk.
    const float lastRow =
        description.firstRow + description.rowSpacing * static_cast<float>(std::max(0, rows - 1));
    const float finish = lastRow + description.finishGap;
    TemplateText out;
    out.Line(0, "{");
    out.Line(1, "\"$schema\": \"../schema/prefab.schema.json\",");
    out.Line(1, "\"nodes\": [");
    out.Line(2, "{");
    out.Line(3, "\"name\": " + Quoted(root) + ",");
    out.Line(3, "\"components\": [");
    out.Line(4, "{");
    out.Line(5, "\"type\": \"LevelInfo\",");
    out.Line(5, "\"fields\": {");
    out.Line(6, "\"difficult\": \"" + std::string(Engine::EnumToName(description.difficult)) + "\",");
    out.Line(6, "\"type\": \"" + std::string(Engine::EnumToName(description.type)) + "\",");
    out.Line(6, std::string("\"waitForPlayer\": ") + (description.waitForPlayer ? "true" : "false") + ",");
    std::string patterns;
    for (const auto& pattern : description.enemiesBehaviours) {
        // An unset pattern is written as an empty string, so the later entries keep their places
        // in the list.
        patterns +=
            (patterns.empty() ? "" : ", ") + Quoted(pattern.IsSet() ? pattern->Path() : std::string());
    }
    out.Line(6, "\"enemiesBehaviours\": [" + patterns + "],");
    // These references are paths from the root node and must match the names of the children
    // written further down. Raft1 is the raft in the player's lane.
    out.Line(6, "\"raft\": " + Quoted(root + "/Rafts/Raft1") + ",");
    out.Line(6, "\"finishTrigger\": " + Quoted(root + "/FinishTrigger") + ",");
    out.Line(6, "\"cameraFinishPoint\": " + Quoted(root + "/CameraFinishPoint") + ",");
    out.Line(6, "\"startPoint\": " + Quoted(root + "/Start") + ",");
    out.Line(6, "\"finishPoint\": " + Quoted(root + "/Finish") + ",");
    // The player's middle lane comes first, then the left and the right one, so the list is not in
    // lane-number order.
    out.Line(6, "\"spawnPoints\": [" + Quoted(root + "/Spawns/Lane1") + ", " +
                    Quoted(root + "/Spawns/Lane0") + ", " + Quoted(root + "/Spawns/Lane2") + "]");
    out.Line(5, "}");
    out.Line(4, "},");
    out.Line(4, "{");
    out.Line(5, "\"type\": \"NavMeshSurface\",");
    // The layer names must match those given to the ground and wall colliders below. The bake path
    // comes from LevelBakePath, which the baking code also uses, so the template and the bake file
    // agree on the place.
    out.Line(5, "\"fields\": {\"layerMask\": [\"Ground\"], \"blockingLayerMask\": [\"Environment\"], "
                "\"agentRadius\": 0.3, "
                "\"cellSize\": 0.1, \"tileSize\": 64, \"bake\": " +
                    Quoted(LevelBakePath(description.level)) + "}");
    out.Line(4, "}");
    out.Line(3, "],");
    out.Line(3, "\"children\": [");

    const float groundFrom = -GroundBehindStart;
    const float groundTo = finish + GroundPastFinish;
    // The box is 0.5 high and centred at -0.25, which puts its top at y = 0, where the trees and
    // the start stand.
    out.Line(4, "{\"name\": \"Ground\", \"layer\": \"Ground\", \"position\": " +
                    Vec(0, -0.25f, (groundFrom + groundTo) * 0.5f) + ",");
    out.Line(5, "\"components\": [{\"type\": \"BoxCollider\", \"fields\": {\"size\": " +
                    Vec(11.4f, 0.5f, groundTo - groundFrom) + "}}]},");
    const float wallsCentre = (finish - WallsBehindStart) * 0.5f;
    const float wallsLength = finish + WallsBehindStart;
    out.Line(4, "{");
    out.Line(5, "\"name\": \"Bounds\",");
    out.Line(5, "\"children\": [");
    // The dividers' inner faces stand 0.45 from the middle of the player's corridor: closer to any trunk
    // than a racer is wide, so the racer is always in front of its trunk.
    WriteWall(out, "LeftEdge", -5.95f, 0.5f, wallsCentre, wallsLength, false);
    // The edges' inner faces are at 5.7 either side, on the ground's rim (11.4 / 2). The dividers'
    // outer faces are at 1.65, which leaves a rival's lane from 1.65 to 5.7 around trees at 2.7, 4
    // and 5.3.
    WriteWall(out, "RightEdge", 5.95f, 0.5f, wallsCentre, wallsLength, false);
    WriteWall(out, "LeftDivider", -1.05f, 1.2f, wallsCentre, wallsLength, false);
    WriteWall(out, "RightDivider", 1.05f, 1.2f, wallsCentre, wallsLength, true);
    out.Line(5, "]");
    out.Line(4, "},");

    out.Line(4, "{");
    out.Line(5, "\"name\": \"Trees\",");
    out.Line(5, "\"children\": [");
    // One generator serves the whole level, so adding, dropping or reordering a draw changes the
    // trees drawn after it and makes shipped templates stale.
    Engine::Random random(static_cast<uint32_t>(description.seed));
    // Gathered before printing because stretches may have no rows, so the last tree, which takes
    // no comma, is known only at the end.
    std::vector<std::string> trees;
    int row = 0;
    for (const Level::TreeStretch& stretch : description.stretches) {
        // `row` runs on across stretches while `i` restarts: after a first stretch of two rows,
        // the next one starts at row 2, named Row03, at firstRow + 2 * rowSpacing.
        for (int i = 0; i < stretch.rows; ++i, ++row) {
            const float z = description.firstRow + description.rowSpacing * static_cast<float>(row);
            char rowName[16];
            std::snprintf(rowName, sizeof rowName, "Row%02d", row + 1);
            const auto tree = [&](const Gameplay::Obstacles::Obstacle& kind, int lane, int slot, float x) {
                std::string line = "{\"prefab\": " + Quoted(treePath(kind)) + ", \"name\": \"" + rowName +
                                   "_Lane" + std::to_string(lane) + "_" + std::to_string(slot) +
                                   "\", \"position\": " + Vec(x, 0, z);
                // Trees in the rivals' lanes override the owner to Enemy; those in the player's
                // lane keep what their prefab says.
                if (lane != PlayerLane) {
                    line += ", \"overrides\": [{\"node\": \"\", \"type\": \"Obstacle\", \"fields\": "
                            "{\"belongsTo\": \"Enemy\"}}]";
                }
                trees.push_back(line + "}");
            };
            // Seven draws are made per row, the player's first. The lone trunk takes slot 1, the
            // number of the centre slot in a rival's row.
            tree(Draw(stretch.playerTrees, random), PlayerLane, 1, LaneX[PlayerLane]);
            for (const int lane : {0, 2}) {
                for (int slot = 0; slot < 3; ++slot) {
                    // Slots 0, 1 and 2 become offsets of -1.3, 0 and 1.3, so lane 0 has trees at
                    // -5.3, -4 and -2.7.
                    const float x =
                        LaneX[static_cast<size_t>(lane)] + RivalTreeSpacing * static_cast<float>(slot - 1);
                    tree(Draw(stretch.rivalTrees, random), lane, slot, x);
                }
            }
        }
    }
    for (size_t i = 0; i < trees.size(); ++i) {
        out.Line(6, trees[i] + (i + 1 < trees.size() ? "," : ""));
    }
    out.Line(5, "]");
    out.Line(4, "},");

    out.Line(4, "{\"name\": \"Lanes\", \"children\": [");
    WriteLaneMarkers(out, 5);
    out.Line(4, "]},");
    out.Line(4, "{\"name\": \"Start\", \"position\": [0, 0, 0]},");
    out.Line(4, "{\"name\": \"Finish\", \"position\": " + Vec(0, 0, finish) + "},");
    out.Line(4,
             "{\"name\": \"FinishTrigger\", \"layer\": \"Finish\", \"position\": " + Vec(0, 1, finish) + ",");
    // At 14 wide the trigger reaches past the outer walls, which end at 6.2 either side, so a
    // racer cannot pass beside it. It stands from y = 0 to 2.
    out.Line(
        5, "\"components\": [{\"type\": \"BoxCollider\", \"fields\": {\"isTrigger\": true, \"size\": [14, 2, "
           "1]}}, {\"type\": \"FinishTrigger\"}]},");
    out.Line(4, "{\"name\": \"Rafts\", \"position\": " + Vec(0, 0, finish + RaftsPastFinish) +
                    ", \"children\": [");
    for (size_t lane = 0; lane < LaneX.size(); ++lane) {
        out.Line(5, "{\"name\": \"Raft" + std::to_string(lane) +
                        "\", \"prefab\": \"prefabs/raft/raft.json\", \"position\": " +
                        Vec(LaneX[lane], 0, 0) + "}" + (lane + 1 < LaneX.size() ? "," : ""));
    }
    out.Line(4, "]},");
    out.Line(4, "{\"name\": \"CameraFinishPoint\", \"position\": " + Vec(0, 3, finish + CameraPastFinish) +
                    "},");
    out.Line(4, "{\"name\": \"Spawns\", \"position\": " + Vec(0, 0, -SpawnBehindStart) + ", \"children\": [");
    WriteLaneMarkers(out, 5);
    out.Line(4, "]},");

    // What the window draws of the level: the ground, a field beside it, low kerbs along the walls' feet
    // (so they mark the lanes without hiding the rivals) and a gate at the finish.
    const std::string location = LocationOf(description.level);
    const float groundCentre = (groundFrom + groundTo) * 0.5f;
    const float groundLength = groundTo - groundFrom;
    out.Line(4, "{");
    out.Line(5, "\"name\": \"Scenery\",");
    out.Line(5, "\"children\": [");
    WriteScenery(out, 6, "Ground", Vec(0, -0.25f, groundCentre), Vec(11.4f, 0.5f, groundLength), "ground",
                 "ground_" + location, false);
    // Each field is 30 wide and centred 20.7 out, so its inner side meets the ground's rim at 5.7.
    // It lies 0.02 lower than the ground and runs 30 further at both ends.
    WriteScenery(out, 6, "FieldLeft", Vec(-20.7f, -0.27f, groundCentre), Vec(30, 0.5f, groundLength + 60),
                 "ground", "field_" + location, false);
    WriteScenery(out, 6, "FieldRight", Vec(20.7f, -0.27f, groundCentre), Vec(30, 0.5f, groundLength + 60),
                 "ground", "field_" + location, false);
    // Positions and widths repeat the WriteWall calls above; change both together, or the drawn
    // kerbs part from the colliders. The kerbs rise 0.3, the colliders 3.
    const struct {
        const char* name;
        float x;
        float width;
    } kerbs[] = {{"LeftEdge", -5.95f, 0.5f},
                 {"RightEdge", 5.95f, 0.5f},
                 {"LeftDivider", -1.05f, 1.2f},
                 {"RightDivider", 1.05f, 1.2f}};
    for (const auto& kerb : kerbs) {
        WriteScenery(out, 6, kerb.name, Vec(kerb.x, 0.15f, wallsCentre), Vec(kerb.width, 0.3f, wallsLength),
                     "lane_wall", "lane_wall", false);
    }
    WriteScenery(out, 6, "FinishGate", Vec(0, 0, finish), Vec(12, 3.5f, 1), "finish", "finish_gate", true);
    out.Line(5, "]");
    out.Line(4, "}");
    out.Line(3, "]");
    out.Line(2, "}");
    out.Line(1, "]");
    out.Line(0, "}");
    return out.Text();
}

// Keeps the file name and drops the folders, so two levels of the same name in different folders
// would share one bake file.
std::string LevelBakePath(const std::string& level) {
    return "navigation/" + std::filesystem::path(level).filename().generic_string();
}

std::vector<AuthoredLevel> AuthorLevels(const std::filesystem::path& folder,
                                        const Engine::TypeRegistry& registry,
                                        std::vector<std::string>& problems) {
    namespace fs = std::filesystem;
    std::vector<AuthoredLevel> authored;
    const fs::path descriptions = folder / "level_descriptions";
    std::error_code error;
    // A folder without descriptions gives an empty result and no problem.
    if (!fs::is_directory(descriptions, error)) {
        return authored;
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(descriptions, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back("level_descriptions/" + entry.path().filename().generic_string());
        }
    }
    // Directory iteration has no set order; sorting keeps the reports the same from run to run.
    std::sort(files.begin(), files.end());
    Engine::AssetDatabase database(folder, registry);
    database.SetErrorSink([&](const Engine::ContentError& problem) { problems.push_back(problem.Text()); });
    // Made after the sink is set, so a broken layer file is reported too, and kept until the
    // function returns because the prefabs loaded below name their layers.
    const ContentLayerNames layers(database);
    const auto treePath = [&](const Gameplay::Obstacles::Obstacle& tree) {
        const Engine::Prefab* prefab = database.PrefabOf(tree.GetNode());
        return prefab != nullptr ? prefab->Path() : std::string();
    };
    for (const std::string& file : files) {
        const auto* description = database.Load<Level::LevelDescription>(file);
        if (description == nullptr) {
            continue; // the sink has the reason
        }
        const auto level = Engine::AssetDatabase::NormalizePath(description->level);
        if (!level) {
            problems.push_back(file + ": /fields/level: '" + description->level +
                               "' is not a path inside the content folder");
            continue;
        }
        AuthoredLevel out{file, *level, LevelAuthor::Write(*description, treePath), false};
        // Read as binary so that the comparison covers the exact bytes, line endings included. A
        // file that cannot be opened leaves the level marked as not current.
        std::ifstream existing(folder / *level, std::ios::binary);
        if (existing) {
            std::ostringstream text;
            text << existing.rdbuf();
            out.upToDate = text.str() == out.text;
        }
        authored.push_back(std::move(out));
    }
    return authored;
}

std::vector<std::string> StaleLevels(const std::vector<AuthoredLevel>& levels) {
    std::vector<std::string> stale;
    for (const AuthoredLevel& level : levels) {
        if (!level.upToDate) {
            stale.push_back(level.level + ": is not what " + level.description +
                            " writes today (run `lumberlane author` to write it again)");
        }
    }
    return stale;
}

} // namespace Lumberlane
