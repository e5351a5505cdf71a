#include "apps/lumberlane/author/author_command.h"

#include "apps/lumberlane/author/level_author.h"
#include "engine/app/engine_types.h"
#include "engine/content/type_registry.h"
#include "engine/platform/atomic_file.h"
#include "game/composition/game_types.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace Lumberlane {

int RunAuthor(int argc, char** argv) {
    bool check = false;
    std::string folder = "content";
    bool folderGiven = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--check") {
            check = true;
        } else if (argument.starts_with("-") || folderGiven) {
            std::fprintf(stderr, "lumberlane author: %s '%s'\nusage: lumberlane author [--check] [DIR]\n",
                         folderGiven ? "takes one folder, not also" : "unknown option", argv[i]);
            return 2;
        } else {
            folder = argument;
            folderGiven = true;
        }
    }
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Shared();
    Engine::RegisterEngineTypes(registry);
    Game::RegisterGameTypes(registry);
    std::vector<std::string> problems;
    const std::vector<AuthoredLevel> levels = AuthorLevels(folder, registry, problems);
    if (check) {
        for (const std::string& stale : StaleLevels(levels)) {
            problems.push_back(stale);
        }
    } else {
        for (const AuthoredLevel& level : levels) {
            if (level.upToDate) {
                continue;
            }
            std::string error;
            if (!Engine::AtomicFile::Replace(std::filesystem::path(folder) / level.level, level.text, error)) {
                problems.push_back(level.level + ": " + error);
                continue;
            }
            std::printf("wrote %s from %s\n", level.level.c_str(), level.description.c_str());
        }
    }
    for (const std::string& problem : problems) {
        std::printf("%s\n", problem.c_str());
    }
    std::printf("%zu level description%s, %zu problem%s\n", levels.size(), levels.size() == 1 ? "" : "s",
                problems.size(), problems.size() == 1 ? "" : "s");
    return problems.empty() ? 0 : 1;
}

} // namespace Lumberlane
