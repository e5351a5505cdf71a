#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class TypeRegistry;

// What `lumberlane validate` reports for a content folder.
struct ValidationReport {
    size_t files = 0;
    // One line per problem: "levels/level_03.json: /nodes/4/components/0/fields/max: expected ...".
    std::vector<std::string> problems;
};

// Loads every .json file under the folder (sorted by path; *.schema.json files are skipped) as an asset, a
// prefab or a scene, without running anything, and collects each problem once. The folder is the content root
// the files' references are relative to. A symbolic link anywhere under the folder that leads out of it,
// nowhere or round in a loop is one problem naming the link (and is not read); a file is not a folder and
// says so. Layer names come from settings/layers.json when the folder has one (applied to Engine::Layers
// while validating and restored after).
ValidationReport ValidateContent(const std::filesystem::path& folder, const TypeRegistry& registry);

} // namespace Engine
