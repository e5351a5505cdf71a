#include "apps/lumberlane/author/level_author.h"
#include "apps/lumberlane/author/level_bake.h"
#include "apps/lumberlane/commands.h"
#include "apps/lumberlane/content_types.h"
#include "apps/lumberlane/sim/content_folder.h"
#include "engine/content/content_validator.h"

#include <cstdio>
#include <memory>
#include <string>

namespace Lumberlane {

namespace {

// Prints each problem, then the count of files and problems; 0 only when there is no problem.
int RunValidate(const std::string& folderOption) {
    std::string error;
    const auto folder = ContentFolder::Find(folderOption, error);
    if (!folder) {
        return Failure("validate", error);
    }
    Engine::ValidationReport report = Engine::ValidateContent(*folder, RegisteredContentTypes());
    // A level written from a description must still be what the description writes (a description that
    // does not load is already among the problems).
    std::vector<std::string> descriptionProblems;
    const std::vector<AuthoredLevel> levels =
        AuthorLevels(*folder, RegisteredContentTypes(), descriptionProblems);
    for (std::string& stale : StaleLevels(levels)) {
        report.problems.push_back(std::move(stale));
    }
    // So is a level's navigation bake (a template that does not load is among the problems too).
    std::vector<std::string> bakeProblems;
    for (std::string& stale :
         StaleBakes(BakeLevels(*folder, RegisteredContentTypes(), levels, bakeProblems))) {
        report.problems.push_back(std::move(stale));
    }
    for (const std::string& problem : report.problems) {
        std::printf("%s\n", problem.c_str());
    }
    std::printf("%zu file%s checked, %zu problem%s\n", report.files, report.files == 1 ? "" : "s",
                report.problems.size(), report.problems.size() == 1 ? "" : "s");
    return report.problems.empty() ? 0 : ExitFailure;
}

} // namespace

void AddValidateCommand(CLI::App& app, CommandContext& context) {
    auto folder = std::make_shared<std::string>();
    CLI::App* command = AddCommand(app, "validate",
                                   "check every content file under DIR and print each problem (DIR defaults "
                                   "to the content folder the program finds)");
    command->add_option("DIR", *folder, "the content folder");
    command->callback([&context, folder] { context.status = RunValidate(*folder); });
}

} // namespace Lumberlane
