/*
 * Checks content validation on real files in a temporary folder, and the layer settings that
 * content can define. Most tests write a few files, validate the whole folder and compare the full
 * list of problems, so a missing, repeated or reordered line fails too. Others use the asset
 * database directly, to show that loading keeps the same rule about links and that bad layer names
 * are refused. Layer names are global, so the fixture resets them after each test.
 */
#include "content_test_types.h"

#include "engine/content/asset_database.h"
#include "engine/content/content_types.h"
#include "engine/content/content_validator.h"
#include "engine/content/layer_settings.h"
#include "engine/scene/layers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ContentFolder : public ::testing::Test {
protected:
    ContentFolder() {
        Engine::RegisterContentTypes(Engine::TypeRegistry::Shared());
        ContentTest::RegisterTestTypes(Engine::TypeRegistry::Shared());
        // The random seed, test name and process id keep test runs that happen at the same time
        // out of each other's folders. Anything left under that name is removed, and the folder
        // itself is not created here: the test for a missing folder relies on that.
        _folder = fs::temp_directory_path() /
                  ("lumberlane_content_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                   std::to_string(::getpid()));
        fs::remove_all(_folder);
    }
    ~ContentFolder() override {
        fs::remove_all(_folder);
        Engine::Layers::ResetToDefaults();
    }
    // Creates the folders on the way, so a test can write to any path. The stream is a temporary
    // and closes at the end of its statement, so the file is complete when the next line runs.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((_folder / path).parent_path());
        std::ofstream(_folder / path) << text;
    }

    fs::path _folder;
};

TEST_F(ContentFolder, ReportsEachProblemOnceWithoutRunningAnything) {
    // The tree uses the layer Lava, which only this file defines. No problem is expected for the
    // tree, so these names must be in force while the folder is checked.
    Write("settings/layers.json", R"({"type": "LayerSettings", "fields": {"names": ["Default", "Lava"]}})");
    Write("prefabs/tree.json",
          R"({"nodes": [{"name": "Tree", "layer": "Lava", "components": [{"type": "Probe"}]}]})");
    Write("scenes/race.json", R"({"nodes": [{"name": "Game", "components": [{"type": "Probe"}]},
                                            {"name": "Level", "children": [{"prefab": "prefabs/tree.json"}]}]})");
    Write("levels/level_03.json", R"({"nodes": [{"name": "Level", "components": [{"type": "AllFields",
                                                 "fields": {"count": "ten"}}]}]})");
    // This file is well formed and only refers to a broken one. The broken file is reported first,
    // as the cause, and then the field that needed it; the broken file does not get a second
    // report of its own.
    Write("levels/uses_broken.json", R"({"nodes": [{"name": "Level", "components": [{"type": "AllFields",
                                                    "fields": {"settings": "settings/broken.json"}}]}]})");
    // The comma after "Settings" is missing. Column 28 in the expected message is the end of the
    // "fields" string, where the parser finds text in place of a comma or brace.
    Write("settings/broken.json", "{\"type\": \"Settings\" \"fields\": {}}");
    // Seven files are written but six are counted, since only the JSON files are content.
    Write("notes.txt", "not content");
    // The count is static and other tests may have raised it, so it is compared with its value
    // from before the validation and not with zero.
    const int created = ContentTest::Probe::createdCount;

    const Engine::ValidationReport report = Engine::ValidateContent(_folder, Engine::TypeRegistry::Shared());
    EXPECT_EQ(report.files, 6u);
    EXPECT_EQ(
        report.problems,
        (std::vector<std::string>{
            "levels/level_03.json: /nodes/0/components/0/fields/count: expected an integer, got \"ten\"",
            "settings/broken.json: line 1, column 28: syntax error while parsing object - unexpected string "
            "literal; expected '}'",
            "levels/uses_broken.json: /nodes/0/components/0/fields/settings: 'settings/broken.json' did not "
            "load"}));
    EXPECT_EQ(ContentTest::Probe::createdCount, created)
        << "validation builds without bringing anything alive";
    EXPECT_EQ(Engine::Layers::NameToLayer("Lava"), -1)
        << "the folder's layer names apply only while validating";
}

TEST_F(ContentFolder, AMissingFolderIsOneProblem) {
    // Nothing was written in this test, so the folder does not exist.
    const Engine::ValidationReport report = Engine::ValidateContent(_folder, Engine::TypeRegistry::Shared());
    EXPECT_EQ(report.problems, std::vector<std::string>{_folder.generic_string() + ": no such folder"});
}

TEST_F(ContentFolder, AFileIsNotAFolder) {
    Write("levels/level_01.json", R"({"type": "Settings"})");
    const fs::path file = _folder / "levels/level_01.json";
    const Engine::ValidationReport report = Engine::ValidateContent(file, Engine::TypeRegistry::Shared());
    EXPECT_EQ(report.problems, std::vector<std::string>{file.generic_string() +
                                                        ": is a file, not a folder (validate checks a whole "
                                                        "content folder)"});
}

TEST_F(ContentFolder, LinksThatLeaveTheFolderLeadNowhereOrLoopAreRefusedWithOneLineEach) {
    // A sibling of the test's folder, so the links to it really lead out. The fixture does not
    // know about it, and the test has to remove it itself.
    const fs::path outside = _folder.string() + "_outside";
    fs::create_directories(outside);
    std::ofstream(outside / "secret.json") << "password: hunter2";
    Write("settings/good.json", R"({"type": "Settings", "fields": {"level": 2}})");
    fs::create_directories(_folder / "prefabs");
    fs::create_symlink(outside / "secret.json", _folder / "settings/secret.json");
    fs::create_symlink(outside, _folder / "prefabs/shared");
    // A relative target is resolved from the folder that holds the link, so this means
    // settings/missing.json, which does not exist. The next link points at itself, and the alias
    // leads to a file in the same folder.
    fs::create_symlink("missing.json", _folder / "settings/dangling.json");
    fs::create_symlink("loop.json", _folder / "settings/loop.json");
    fs::create_symlink("good.json", _folder / "settings/alias.json");

    const Engine::ValidationReport report = Engine::ValidateContent(_folder, Engine::TypeRegistry::Shared());
    // Removed before the expectations, once the validator no longer needs it.
    fs::remove_all(outside);
    // The two files are good.json and its alias. The four refused links are not counted.
    EXPECT_EQ(report.files, 2u) << "a link that stays inside is checked like any file";
    EXPECT_EQ(report.problems, (std::vector<std::string>{
                                   "prefabs/shared: leads out of the content folder through a symbolic link",
                                   "settings/dangling.json: is a symbolic link that leads nowhere",
                                   "settings/loop.json: is a symbolic link that loops",
                                   "settings/secret.json: leads out of the content folder through a symbolic "
                                   "link",
                               }));
}

TEST_F(ContentFolder, TheLoaderReadsNothingThroughALinkOutOfTheFolder) {
    const fs::path outside = _folder.string() + "_outside";
    fs::create_directories(outside);
    std::ofstream(outside / "fog.json") << R"({"type": "Settings", "fields": {"level": 7}})";
    // The level itself is in order; only the settings file it refers to is reached through a link
    // out of the folder.
    Write("levels/level_01.json", R"({"nodes": [{"name": "Level", "components": [{"type": "AllFields",
                                                 "fields": {"settings": "settings/fog.json"}}]}]})");
    fs::create_directories(_folder / "settings");
    fs::create_symlink(outside / "fog.json", _folder / "settings/fog.json");

    Engine::AssetDatabase assets(_folder);
    std::vector<std::string> problems;
    // Collects the problems in the order they are reported: first the refused link, then the field
    // that needed the file.
    assets.SetErrorSink([&](const Engine::ContentError& error) { problems.push_back(error.Text()); });
    // A filled result stands for a problem here, so this expects the check to fail.
    EXPECT_TRUE(assets.Check("levels/level_01.json").has_value());
    fs::remove_all(outside);
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "settings/fog.json: leads out of the content folder through a symbolic link",
                  "levels/level_01.json: /nodes/0/components/0/fields/settings: 'settings/fog.json' "
                  "did not load"}));
}

TEST_F(ContentFolder, AnOversizedFileIsRefusedUnread) {
    Write("levels/huge.json", "{");
    // 50 << 20 is 52,428,800 bytes, so a megabyte in the message is 1024 * 1024 bytes. The lone
    // brace would be a syntax error if the file were parsed, and the size being the only problem
    // shows that it was not.
    fs::resize_file(_folder / "levels/huge.json", 50u << 20); // sparse: nothing is written
    const Engine::ValidationReport report = Engine::ValidateContent(_folder, Engine::TypeRegistry::Shared());
    EXPECT_EQ(
        report.problems,
        std::vector<std::string>{"levels/huge.json: is 50.0 MB, more than the 16 MB a content file may be"});
}

// The whole folder, game types included, is checked by the `content.validate` test (lumberlane validate).
TEST_F(ContentFolder, TheGamesLayerSettingsNameTheLayers) {
    const fs::path content = fs::path(LUMBERLANE_SOURCE_DIR) / "content";
    Engine::AssetDatabase assets(content);
    auto* layers = assets.Load<Engine::LayerSettings>("settings/layers.json");
    ASSERT_NE(layers, nullptr);
    // Writes the names into the global layer table, which the fixture's destructor puts back. A
    // layer's number is the position of its name in the list, and 31 is the last one.
    layers->Apply();
    EXPECT_EQ(Engine::Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Engine::Layers::NameToLayer("Obstacle"), 7);
    EXPECT_EQ(Engine::Layers::Name(31), "");
}

TEST_F(ContentFolder, LayerSettingsRefuseWhatLayersCannotHold) {
    struct Case {
        const char* names;
        const char* problem;
    };
    // The rules are: layer 0 keeps the name Default, one name cannot stand for two layers, and
    // there are 32 layers, numbered 0 to 31. In the second case Water stands at positions 1 and 2,
    // the two numbers in the message.
    const Case cases[] = {
        {R"(["Water"])", "settings/layers.json: /fields/names: layer 0 is named \"Default\""},
        {R"(["Default", "Water", "Water"])",
         "settings/layers.json: /fields/names: 'Water' names layers 1 and 2"},
        {R"(["Default", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
            "", "", "", "", "", "", "", "", "Extra"])",
         "settings/layers.json: /fields/names: 33 names for 32 layers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        // A new database for each case, since they all use the same path. The text comes from
        // memory, so nothing is written to the test's folder.
        Engine::AssetDatabase assets("unused");
        assets.AddSource("settings/layers.json",
                         std::string(R"({"type": "LayerSettings", "fields": {"names": )") + c.names + "}}");
        std::vector<std::string> problems;
        assets.SetErrorSink([&](const Engine::ContentError& error) { problems.push_back(error.Text()); });
        EXPECT_EQ(assets.Load<Engine::LayerSettings>("settings/layers.json"), nullptr);
        EXPECT_EQ(problems, std::vector<std::string>{c.problem});
    }
}

} // namespace
