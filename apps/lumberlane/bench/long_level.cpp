/*
 * Builds a longer test course by editing a copy of the level JSON. WriteLongerLevels copies the
 * content folder, then parses each level file in the copy, hands its first node to LengthenLevel,
 * writes the result back and finally bakes all the levels together. LengthenLevel reads the row
 * positions from the trees and derives from them one Course, which Stretch applies to the root's
 * other children. The trees are repeated last. Lengths and rows are all measured along z, the
 * third component of a position.
 */
#include "apps/lumberlane/bench/long_level.h"

#include "apps/lumberlane/author/level_bake.h"
#include "apps/lumberlane/content_types.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <system_error>

namespace Lumberlane {

namespace {

using Json = nlohmann::ordered_json;

// Guards Z: a node has to pass this before its position is read, because Z indexes the array
// without checking.
bool HasPosition(const Json& node) {
    return node.contains("position") && node["position"].is_array() && node["position"].size() == 3;
}

double Z(const Json& node) {
    return node["position"][2].get<double>();
}

// Returns a pointer into the node's own JSON so that Stretch can change the size in place; null
// when no BoxCollider states a size.
Json* BoxColliderFields(Json& node) {
    if (!node.contains("components")) {
        return nullptr;
    }
    for (Json& component : node["components"]) {
        if (component.value("type", "") == "BoxCollider" && component.contains("fields") &&
            component["fields"].contains("size")) {
            return &component["fields"];
        }
    }
    return nullptr;
}

// "Row03_Lane1_1" of row 3 copied as row `row`: "Row12_Lane1_1"; other names get the copy's number.
std::string RowName(const std::string& name, int row, int copy) {
    if (name.starts_with("Row")) {
        // The search starts after "Row". It gives 3 when no digit follows and npos when nothing
        // follows the digits, and both cases fall through to the copy suffix.
        const size_t digits = name.find_first_not_of("0123456789", 3);
        if (digits != 3 && digits != std::string::npos) {
            // "Row", an int of up to 11 characters and the terminator take 15 bytes, so the number
            // always fits.
            char prefix[16];
            std::snprintf(prefix, sizeof prefix, "Row%02d", row);
            return prefix + name.substr(digits);
        }
    }
    return name + "_" + std::to_string(copy);
}

// The z of the first and last row before lengthening, and the length that the extra copies add.
struct Course {
    double firstRow = 0.0;
    double lastRow = 0.0;
    double added = 0.0;
};

// Moves what stands beyond the last row back and lengthens what runs along the whole course; groups
// without a position of their own (their children are placed in level space) are walked into.
void Stretch(Json& node, const Course& course) {
    if (!HasPosition(node)) {
        if (node.contains("children")) {
            for (Json& child : node["children"]) {
                Stretch(child, course);
            }
        }
        return;
    }
    const double z = Z(node);
    // Tested before the collider, so a collider centred beyond the last row is moved whole and
    // keeps its size.
    if (z > course.lastRow) {
        node["position"][2] = z + course.added;
        return;
    }
    if (Json* fields = BoxColliderFields(node)) {
        const double half = (*fields)["size"][2].get<double>() / 2.0;
        // Only a box that covers both the first and the last row is lengthened. Its centre moves
        // by half the added length so that its near end stays put: size 40 at z 20 covers 0 to 40,
        // and with 60 added it becomes size 100 at z 50, covering 0 to 100.
        if (z - half <= course.firstRow && z + half >= course.lastRow) {
            (*fields)["size"][2] = 2.0 * half + course.added;
            node["position"][2] = z + course.added / 2.0;
        }
    }
}

// Repeats the rows of the level root's "Trees" group; false when it has fewer than two rows.
bool LengthenLevel(Json& root, int scale, std::string& problem) {
    if (!root.contains("children")) {
        problem = "the level root has no children";
        return false;
    }
    // Points into the root's children, so that array must not grow or shrink while the pointer is
    // in use. If several groups qualify, the last is taken.
    Json* trees = nullptr;
    for (Json& child : root["children"]) {
        if (child.value("name", "") == "Trees" && child.contains("children")) {
            trees = &child;
        }
    }
    if (trees == nullptr) {
        problem = "the level has no \"Trees\" group";
        return false;
    }
    // The set sorts the rows and merges trees with exactly the same z; the slightest difference in
    // z makes another row.
    std::set<double> rowSet;
    for (const Json& tree : (*trees)["children"]) {
        if (HasPosition(tree)) {
            rowSet.insert(Z(tree));
        }
    }
    if (rowSet.size() < 2) {
        problem = "the level has fewer than two rows of trees";
        return false;
    }
    const std::vector<double> rows(rowSet.begin(), rowSet.end());
    const int rowCount = static_cast<int>(rows.size());
    // One pattern of rows takes its span and one more mean spacing before it repeats.
    const double period = (rows.back() - rows.front()) * rowCount / (rowCount - 1);
    // Rows at 10, 20 and 30 give a period of 20 * 3 / 2 = 30. With scale 3 the added length is 60,
    // the copies start at 40 and 70, and the last row lands on 90. Scale 1 adds nothing.
    Course course{rows.front(), rows.back(), period * (scale - 1)};
    for (Json& child : root["children"]) {
        if (&child != trees) {
            Stretch(child, course);
        }
    }
    // A separate copy, because the loop below appends to the group's array and must repeat only
    // the rows it began with.
    const Json original = (*trees)["children"];
    Json& all = (*trees)["children"];
    for (int copy = 1; copy < scale; ++copy) {
        for (const Json& tree : original) {
            Json repeated = tree;
            if (HasPosition(tree)) {
                const double z = Z(tree);
                // Finds the exact row, since every z here also went into the set. Row numbers
                // count from 1: in a level of 9 rows, the third row's first copy is 2 + 1 + 9 =
                // 12.
                const auto row = std::lower_bound(rows.begin(), rows.end(), z) - rows.begin();
                repeated["position"][2] = z + period * copy;
                repeated["name"] =
                    RowName(tree.value("name", "Tree"), static_cast<int>(row) + 1 + copy * rowCount, copy);
            }
            all.push_back(std::move(repeated));
        }
    }
    return true;
}

} // namespace

bool WriteLongerLevels(const std::filesystem::path& from, const std::filesystem::path& to, int scale,
                       std::string& error) {
    std::error_code failed;
    // The old target is deleted before anything is read, so the source folder must not be the
    // target or lie inside it.
    std::filesystem::remove_all(to, failed);
    std::filesystem::create_directories(to, failed);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, failed);
    if (failed) {
        error = "cannot copy the content folder " + from.string() + " to " + to.string() + ": " +
                failed.message();
        return false;
    }
    const std::filesystem::path levels = to / "levels";
    std::vector<std::filesystem::path> files;
    // A missing levels folder sets the error code and yields no entries, so it is reported below
    // as having no level files.
    for (const auto& entry : std::filesystem::directory_iterator(levels, failed)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (files.empty()) {
        error = "no level files under " + levels.string();
        return false;
    }
    std::vector<std::string> written;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file);
        // Parsing without exceptions turns bad JSON into a discarded value. The default problem
        // text covers the checks made here; LengthenLevel replaces it when it fails itself.
        Json document = Json::parse(in, nullptr, false);
        std::string problem = "not a level document";
        if (document.is_discarded() || !document.contains("nodes") || document["nodes"].empty() ||
            !LengthenLevel(document["nodes"][0], scale, problem)) {
            error = file.string() + ": " + problem;
            return false;
        }
        std::ofstream out(file, std::ios::trunc);
        out << document.dump(2) << '\n';
        if (!out) {
            error = "cannot write " + file.string();
            return false;
        }
        written.push_back("levels/" + file.filename().string());
    }
    // Baked as shipped levels are, so that a first load compares with a first load.
    return WriteBakes(to, RegisteredContentTypes(), written, error);
}

} // namespace Lumberlane
