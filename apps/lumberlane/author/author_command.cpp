#include "apps/lumberlane/author/level_author.h"
#include "apps/lumberlane/commands.h"
#include "apps/lumberlane/content_types.h"
#include "apps/lumberlane/sim/content_folder.h"
#include "engine/platform/atomic_file.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Lumberlane {

namespace {

struct AuthorArguments {
    std::string folderOption;
    bool check = false;
};

// Writes (or with --check only compares) every template; 0 when every description loaded and, with
// --check, every template is current.
int RunAuthor(const AuthorArguments& arguments) {
    std::string error;
    const auto folder = ContentFolder::Find(arguments.folderOption, error);
    if (!folder) {
        return Failure("author", error);
    }
    std::vector<std::string> problems;
    const std::vector<AuthoredLevel> levels = AuthorLevels(*folder, RegisteredContentTypes(), problems);
    if (arguments.check) {
        for (const std::string& stale : StaleLevels(levels)) {
            problems.push_back(stale);
        }
    } else {
        for (const AuthoredLevel& level : levels) {
            if (level.upToDate) {
                continue;
            }
            if (!Engine::AtomicFile::Replace(*folder / level.level, level.text, error)) {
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
    return problems.empty() ? 0 : ExitFailure;
}

} // namespace

void AddAuthorCommand(CLI::App& app, CommandContext& context) {
    auto arguments = std::make_shared<AuthorArguments>();
    CLI::App* command =
        AddCommand(app, "author",
                   "write every level template of DIR from its description in "
                   "DIR/level_descriptions (DIR defaults to the content folder the program finds)");
    command->add_option("DIR", arguments->folderOption, "the content folder");
    command->add_flag("--check", arguments->check,
                      "write nothing; list the templates that are not what their descriptions write");
    command->callback([&context, arguments] { context.status = RunAuthor(*arguments); });
}

} // namespace Lumberlane
