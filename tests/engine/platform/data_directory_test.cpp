/*
 * Checks how the data folder is chosen and created. Resolve takes an explicit setting and a lookup
 * function for environment variables, so the tests feed it a map and leave the real environment
 * alone; Create makes the folder or logs why it could not.
 */
#include "engine/platform/data_directory.h"

#include "support/log_capture.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct ResolveCase {
    const char* label;
    std::string explicitSetting;
    std::map<std::string, std::string> environment;
    std::string expected;
};

TEST(DataDirectory, ResolvesTheSettingThenEachEnvironmentRuleInOrder) {
    // All sources at once; the first two rows use it to show that the setting beats the variables
    // and that the program's own variable beats the other two.
    const std::map<std::string, std::string> all = {
        {"LUMBERLANE_DATA_DIR", "/env/data"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};
    const std::vector<ResolveCase> cases = {
        {"explicit setting wins", "/given", all, "/given"},
        {"environment variable", "", all, "/env/data"},
        {"XDG data home", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/lumberlane"},
        {"relative XDG is ignored",
         "",
         {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/lumberlane"},
        {"empty variables count as unset",
         "",
         {{"LUMBERLANE_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/lumberlane"},
        {"home", "", {{"HOME", "/home/p"}}, "/home/p/.local/share/lumberlane"},
    };
    for (const auto& c : cases) {
        // Returns null for a variable that is not in the map, as getenv does, which keeps unset
        // apart from set but empty.
        auto lookup = [&c](const char* name) -> const char* {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        TestSupport::LogCapture log;
        EXPECT_EQ(Engine::DataDirectory::Resolve(c.explicitSetting, lookup).string(), c.expected) << c.label;
        EXPECT_TRUE(log.Lines().empty()) << c.label;
    }
}

TEST(DataDirectory, WithoutAnyHomeFallsBackToTheWorkingFolderWithAWarning) {
    TestSupport::LogCapture log;
    // With no variable to go by, the result is a relative path, so it depends on the working
    // folder; hence the one warning.
    auto none = [](const char*) -> const char* { return nullptr; };
    EXPECT_EQ(Engine::DataDirectory::Resolve("", none), std::filesystem::path("lumberlane-data"));
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(DataDirectory, CreateMakesMissingParentsAndReportsABlockedPath) {
    PlatformTests::TempFolder temp;
    EXPECT_TRUE(Engine::DataDirectory::Create(temp.Path() / "a" / "b"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "a" / "b"));
    EXPECT_TRUE(Engine::DataDirectory::Create(temp.Path() / "a")) << "an existing folder is fine";

    PlatformTests::WriteFile(temp.Path() / "file", "x");
    TestSupport::LogCapture log;
    // A regular file stands where a parent folder is needed, so creation must fail, and the error
    // must name the full path asked for.
    EXPECT_FALSE(Engine::DataDirectory::Create(temp.Path() / "file" / "sub"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find((temp.Path() / "file" / "sub").string()), std::string::npos);
}

} // namespace
