/*
 * Checks the order in which a content folder is chosen: the option, then the environment variable,
 * then the folder installed near the program, then ./content. Two tests call ContentFolder::Find
 * with a lookup function standing in for the environment, so the process's own variables stay
 * untouched. The last test runs the whole program and compares its error text word for word.
 */
#include "apps/lumberlane/sim/content_folder.h"

#include "sim_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Lumberlane::ContentFolder;

// A prefix with bin/ and an installed share/lumberlane/content, and a working folder with ./content.
struct Layout {
    // Must stay the first member: the paths below are built from it, and members are initialised
    // in declaration order.
    std::filesystem::path root = SimTest::FreshFolder("content-folder");
    std::filesystem::path installed = root / "prefix" / "share" / "lumberlane" / "content";
    std::filesystem::path executable = root / "prefix" / "bin" / "lumberlane";
    std::filesystem::path fromVariable = root / "from-variable";
    std::filesystem::path fromOption = root / "from-option";
    Layout() {
        for (const auto& folder : {installed, executable.parent_path(), fromVariable, fromOption}) {
            std::filesystem::create_directories(folder);
        }
    }
};

TEST(ContentFolderTest, TheFirstPlaceThatIsSetWins) {
    const Layout layout;
    std::map<std::string, std::string> environment{{"LUMBERLANE_CONTENT_DIR", layout.fromVariable.string()}};
    // Answers nullptr for a name that is not set, as std::getenv does. It captures the map by
    // reference, so clearing the map later changes what the same function answers.
    const auto read = [&](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found != environment.end() ? found->second.c_str() : nullptr;
    };
    std::string error;
    EXPECT_EQ(ContentFolder::Find(layout.fromOption.string(), read, layout.executable, error),
              layout.fromOption);
    EXPECT_EQ(ContentFolder::Find("", read, layout.executable, error), layout.fromVariable);
    environment.clear();
    EXPECT_EQ(ContentFolder::Find("", read, layout.executable, error), layout.installed);
    std::filesystem::remove_all(layout.installed);
    // Not installed: ./content, relative to wherever the program runs.
    const auto fallback = ContentFolder::Find("", read, layout.executable, error);
    // The test does not control its own working folder, so either result is accepted, depending on
    // whether a content folder is there.
    if (std::filesystem::is_directory("content")) {
        EXPECT_EQ(fallback, std::filesystem::path("content"));
    } else {
        EXPECT_FALSE(fallback.has_value());
    }
}

TEST(ContentFolderTest, AFolderNamedButMissingIsRefusedNotPassedOver) {
    const Layout layout;
    const std::string missing = (layout.root / "missing").string();
    std::string variable = missing;
    // Gives the missing folder for whatever name is asked. The installed folder exists in this
    // layout, so a Find that skipped the bad setting would succeed and fail the test.
    const auto read = [&](const char*) { return variable.c_str(); };
    std::string error;
    EXPECT_FALSE(ContentFolder::Find(missing, read, layout.executable, error));
    EXPECT_EQ(error, "no content folder '" + missing + "' (from --content)");
    EXPECT_FALSE(ContentFolder::Find("", read, layout.executable, error));
    EXPECT_EQ(error, "no content folder '" + missing + "' (from LUMBERLANE_CONTENT_DIR)");
}

TEST(ContentFolderTest, WithNothingFoundTheErrorNamesEveryPlaceLooked) {
    const std::filesystem::path empty = SimTest::FreshFolder("content-folder-none");
    // The variable is passed with an empty value, which the expected message counts as not set.
    // Running in the empty folder makes sure there is no ./content to find.
    const auto run = SimTest::Lumberlane({"validate"}, empty, {"LUMBERLANE_CONTENT_DIR="});
    EXPECT_EQ(run.status, 1);
    // Goes up twice, from the program to its folder and then to the prefix: /p/bin/lumberlane
    // gives /p/share/lumberlane/content. The test needs that folder to be absent.
    const std::string installed =
        (std::filesystem::path(SimTest::Program).parent_path().parent_path() / "share/lumberlane/content")
            .lexically_normal()
            .string();
    EXPECT_EQ(run.err,
              "lumberlane validate: no content folder found: --content and LUMBERLANE_CONTENT_DIR are "
              "not set, and there is none at '" +
                  installed + "' (beside the program), 'content' (in the working folder)\n");
}

} // namespace
