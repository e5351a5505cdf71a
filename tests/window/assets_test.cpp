// What the window reads and how it turns the window's input around: meshes, sprites, the mouse's pixels.
#include "window_fixture.h"

#include "engine/input/input_source.h"
#include "engine/window/mesh_file.h"
#include "engine/window/mesh_library.h"
#include "engine/window/sprite_library.h"
#include "engine/window/window_input.h"
#include "log_capture.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <unistd.h>

namespace WindowTests {
namespace {

const std::filesystem::path kContent = std::filesystem::path(LUMBERLANE_SOURCE_DIR) / "content";

// Walks the JSON depth first; scalars end the recursion. A meshName that is not a string is not
// collected, but its value is still searched. The set keeps a mesh named in several places to one
// entry.
void CollectMeshNames(const nlohmann::json& value, std::set<std::string>& names) {
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            if (key == "meshName" && item.is_string()) {
                names.insert(item.get<std::string>());
            }
            CollectMeshNames(item, names);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) {
            CollectMeshNames(item, names);
        }
    }
}

TEST(WindowMeshes, EveryMeshTheContentNamesIsAShippedFileThatReads) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent)) {
        if (entry.path().extension() == ".json" && entry.path().parent_path().filename() != "schema") {
            std::ifstream in(entry.path());
            // With exceptions turned off, text that does not parse gives a discarded value, which
            // is neither object nor array and so adds no names.
            CollectMeshNames(nlohmann::json::parse(in, nullptr, false), names);
        }
    }
    // Without this the loop below would pass by checking nothing.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        Engine::MeshData mesh;
        std::string error;
        EXPECT_TRUE(Engine::ReadMeshFile(kContent / "meshes" / (name + ".glb"), mesh, error)) << error;
        for (const auto& sub : mesh.subMeshes) {
            EXPECT_FALSE(sub.indices.empty()) << name;
            // Indices come in threes, one triple per triangle, and each position needs its own
            // normal.
            EXPECT_EQ(sub.indices.size() % 3, 0u) << name;
            EXPECT_EQ(sub.normals.size(), sub.positions.size()) << name;
        }
    }
}

TEST(WindowMeshes, APlaceholderKeepsOneSubMeshPerMaterialSlotAndItsColours) {
    Engine::MeshData pine;
    std::string error;
    ASSERT_TRUE(Engine::ReadMeshFile(kContent / "meshes/pine_tree.glb", pine, error)) << error;
    // Needles (coloured by the tree's material, slot 0), then the trunk in its own brown.
    ASSERT_EQ(pine.subMeshes.size(), 2u);
    // The needles must be greener than red and the trunk redder than blue, so swapped sub-meshes
    // or lost colours show up here.
    EXPECT_GT(pine.subMeshes[0].color.g, pine.subMeshes[0].color.r);
    EXPECT_GT(pine.subMeshes[1].color.r, pine.subMeshes[1].color.b);
    // The model stands on y = 0 and rises above 3, so its origin is at the foot of the tree.
    EXPECT_NEAR(pine.boundsMin.y, 0.0f, 1e-4f);
    EXPECT_GT(pine.boundsMax.y, 3.0f);
}

TEST(WindowMeshes, UnreadableFilesAreRefusedNamingTheFile) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lumberlane-window-meshes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The bytes are a std::string because the header holds zeros: built without the explicit
    // length of 12, it would stop after the fifth byte. That header declares 255 bytes where the
    // file has 12.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.glb", ""},
        {"text.glb", "not a mesh at all"},
        // A glTF header whose length runs past the file.
        {"short.glb", std::string("glTF\x02\0\0\0\xff\0\0\0", 12)},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before ReadMeshFile opens the file.
        std::ofstream(folder / c.name, std::ios::binary) << c.bytes;
        Engine::MeshData mesh;
        std::string error;
        EXPECT_FALSE(Engine::ReadMeshFile(folder / c.name, mesh, error)) << c.name;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
    }
    Engine::MeshData mesh;
    std::string error;
    // This name was never written to the folder, so it covers a file that cannot be opened, as
    // opposed to one with bad contents.
    EXPECT_FALSE(Engine::ReadMeshFile(folder / "absent.glb", mesh, error));
    EXPECT_NE(error.find("absent.glb"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

TEST(WindowInputSource, TurnsWindowPixelsIntoTheEnginesAndKeepsPressesPaired) {
    Engine::WindowInput input;
    // Window rows count from the top and the engine's from the bottom, and a pixel stands for its
    // centre. With a height of 960, row 0 becomes 959.5, row 959 becomes 0.5 and row 480 becomes
    // 479.5; column 10 becomes 10.5.
    input.SetWindowSize(540, 960);
    input.MouseDown(10, 0);   // top row
    input.MouseDown(11, 1);   // a second press while down is a move of nothing: ignored
    input.MouseMove(20, 959); // bottom row
    input.MouseUp(20, 959);
    input.MouseUp(20, 959); // a release while up: ignored
    input.MouseDown(5, 480);
    input.ReleaseAll(); // focus lost: the finger comes up where it was
    Engine::InputEvents events;
    input.Poll(events, 0.016f);
    using Kind = Engine::InputEvents::Kind;
    // Seven calls leave five events: the second press and the second release drop out, and
    // ReleaseAll adds a release at the last position, (5, 480).
    const std::vector<std::pair<Kind, Engine::Vec2>> expected = {
        {Kind::PointerDown, {10.5f, 959.5f}}, {Kind::PointerMove, {20.5f, 0.5f}},
        {Kind::PointerUp, {20.5f, 0.5f}},     {Kind::PointerDown, {5.5f, 479.5f}},
        {Kind::PointerUp, {5.5f, 479.5f}},
    };
    ASSERT_EQ(events.Entries().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events.Entries()[i].kind, expected[i].first) << i;
        // Exact comparison works because halves have exact float values.
        EXPECT_EQ(events.Entries()[i].position.x, expected[i].second.x) << i;
        EXPECT_EQ(events.Entries()[i].position.y, expected[i].second.y) << i;
    }
    Engine::InputEvents again;
    input.Poll(again, 0.016f);
    EXPECT_TRUE(again.Entries().empty()) << "a poll hands each event over once";

    // A screen of its own size, shown scaled in the window: window pixels stretch onto it.
    input.SetScreenSize(1080, 1920);
    // The screen is twice the window each way, and the half pixel is added before scaling: column
    // 0 gives 0.5 * 2 = 1 and row 0 gives 959.5 * 2 = 1919. The release at column 539 gives 539.5
    // * 2 = 1079. It lands far from the press, yet no move event is made up between them.
    input.MouseDown(0, 0);
    input.MouseUp(539, 959);
    Engine::InputEvents scaled;
    input.Poll(scaled, 0.016f);
    ASSERT_EQ(scaled.Entries().size(), 2u);
    EXPECT_EQ(scaled.Entries()[0].position.x, 1.0f);
    EXPECT_EQ(scaled.Entries()[0].position.y, 1919.0f);
    EXPECT_EQ(scaled.Entries()[1].position.x, 1079.0f);
    EXPECT_EQ(scaled.Entries()[1].position.y, 1.0f);
}

// Missing art needs the window's OpenGL context: the real game's window provides one.
class WindowMissingArt : public WindowGame {};

TEST_F(WindowMissingArt, MissingMeshesAndSpritesAreStandInsWithOneWarningPerName) {
    Start(false);
    // The capture starts after the game is up and before either library exists, so the warnings
    // counted below come from the lookups.
    TestSupport::LogCapture log;
    Engine::MeshLibrary meshes(kContent);
    const Engine::GpuMesh& box = meshes.Get("no_such_mesh");
    EXPECT_EQ(box.subMeshes.size(), 1u);
    meshes.Get("no_such_mesh");
    EXPECT_EQ(meshes.Get("pine_tree").subMeshes.size(), 2u);
    Engine::SpriteLibrary sprites(kContent);
    // 0 marks a sprite that could not be found; a shipped one gives a non-zero value.
    EXPECT_EQ(sprites.Get("ui/no_such_sprite"), 0u);
    EXPECT_EQ(sprites.Get("ui/no_such_sprite"), 0u);
    EXPECT_NE(sprites.Get("ui/button_green"), 0u);
    const std::vector<std::string> warnings = log.Warnings();
    // Six lookups, four of them for missing names, leave two warnings, in the order the names were
    // first missed.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("'no_such_mesh'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("'ui/no_such_sprite'"), std::string::npos) << warnings[1];
}

} // namespace
} // namespace WindowTests
