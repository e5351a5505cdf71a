/*
 * Turns level descriptions into template files and their navigation bakes, or reports which of
 * those are out of date. Parsed arguments reach RunAuthor through the command's callback, and its
 * result becomes the context's status. Templates are settled before bakes, because baking loads
 * the templates from disk and skips a level whose upToDate flag is unset. Failures collect in one
 * list of problems, so one bad level does not stop the others, and any entry in that list makes
 * the command fail.
 */
#include "apps/lumberlane/author/level_author.h"
#include "apps/lumberlane/author/level_bake.h"
#include "apps/lumberlane/commands.h"
#include "apps/lumberlane/content_types.h"
#include "apps/lumberlane/sim/content_folder.h"
#include "engine/platform/atomic_file.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Lumberlane {

namespace {

struct AuthorArguments {
    std::string folderOption;
    bool check = false;
};

// A failed write becomes a line in problems and a false result, which lets the caller leave the
// level's flag unset and go on with the next one.
bool WriteFile(const std::filesystem::path& folder, const std::string& path, const std::string& text,
               std::vector<std::string>& problems) {
    std::string error;
    if (!Engine::AtomicFile::Replace(folder / path, text, error)) {
        problems.push_back(path + ": " + error);
        return false;
    }
    return true;
}

// Writes (or with --check only compares) every template, then every template's navigation bake; 0 when
// every description loaded and, with --check, every template and bake is current.
int RunAuthor(const AuthorArguments& arguments) {
    std::string error;
    const auto folder = ContentFolder::Find(arguments.folderOption, error);
    if (!folder) {
        return Failure("author", error);
    }
    std::vector<std::string> problems;
    std::vector<AuthoredLevel> levels = AuthorLevels(*folder, RegisteredContentTypes(), problems);
    if (arguments.check) {
        for (const std::string& stale : StaleLevels(levels)) {
            problems.push_back(stale);
        }
        // BakeLevels adds its own load and bake failures to problems while this range is being
        // made; the loop then adds the stale ones.
        for (const std::string& stale :
             StaleBakes(BakeLevels(*folder, RegisteredContentTypes(), levels, problems))) {
            problems.push_back(stale);
        }
    } else {
        for (AuthoredLevel& level : levels) {
            // A template that is already current is neither rewritten nor announced. Setting the
            // flag after a successful write is what admits the level to the placeholder step and
            // to BakeLevels below; after a failed write it stays out of both.
            if (!level.upToDate && WriteFile(*folder, level.level, level.text, problems)) {
                level.upToDate = true;
                std::printf("wrote %s from %s\n", level.level.c_str(), level.description.c_str());
            }
            // The template names its bake; until the bake is made, a placeholder lets the template load.
            const std::string bake = LevelBakePath(level.level);
            std::error_code ignored;
            if (level.upToDate && !std::filesystem::exists(*folder / bake, ignored)) {
                // The error code can be dropped here: if the folder could not be made, the write
                // that follows fails and reports it.
                std::filesystem::create_directories((*folder / bake).parent_path(), ignored);
                WriteFile(*folder, bake, PlaceholderBakeText(), problems);
            }
        }
        for (const BakedLevel& bake : BakeLevels(*folder, RegisteredContentTypes(), levels, problems)) {
            if (!bake.upToDate && WriteFile(*folder, bake.bake, bake.text, problems)) {
                std::printf("baked %s from %s\n", bake.bake.c_str(), bake.level.c_str());
            }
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
    // Shared because the parser fills these fields and the callback reads them after this function
    // has returned; the callback's copy keeps them alive. The context is held by reference, so it
    // must outlive the parse.
    auto arguments = std::make_shared<AuthorArguments>();
    CLI::App* command =
        AddCommand(app, "author",
                   "write every level template of DIR from its description in "
                   "DIR/level_descriptions and bake its navigation into DIR/navigation (DIR defaults to the "
                   "content folder the program finds)");
    command->add_option("DIR", arguments->folderOption, "the content folder");
    command->add_flag("--check", arguments->check,
                      "write nothing; list the templates that are not what their descriptions write "
                      "and the bakes that are not what their templates bake");
    command->callback([&context, arguments] { context.status = RunAuthor(*arguments); });
}

} // namespace Lumberlane
