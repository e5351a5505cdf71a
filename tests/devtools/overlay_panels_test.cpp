/*
 * Runs the developer overlay on top of a live game and checks the results in the game itself: the
 * loaded level, the stored progression, tree health, spawned nodes and component fields. Some
 * tests click widgets found by their label, which works only once a frame has drawn them, and
 * others call the overlay's methods directly. Each Frame moves the clock, the game and the user
 * interface on together.
 */
#include "apps/lumberlane/devtools/dev_overlay.h"
#include "live_game.h"

#include "engine/camera/camera.h"
#include "engine/physics/physics_world.h"
#include "game/character/health.h"
#include "game/effects/shatters_creator.h"
#include "game/obstacles/obstacle.h"

#include <gtest/gtest.h>
#include <imgui.h>

namespace {

using namespace DevToolsTest;

// The overlay's panels on a bare Dear ImGui context (no window, no GL): frames are built and rendered to
// draw lists, and the mouse is moved and pressed through ImGui's own input, so a click runs the same
// widget code as in the window.
class OverlayPanels : public LiveGame {
protected:
    OverlayPanels() {
        _context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(540, 960);
        // Without a file name ImGui neither loads nor saves its window layout, so one run cannot
        // move the widgets of the next.
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        // Asking for the pixels builds the font atlas, which a renderer backend would normally do
        // and which ImGui needs before its first frame. The pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        // The overlay reads the time through this callback, so it advances only when Frame moves
        // it.
        overlay = std::make_unique<DevTools::DevOverlay>(*game, content, [this] { return now; });
        // Draws the widgets once, so that a test can begin with a click.
        Frame();
    }
    ~OverlayPanels() override {
        // The overlay goes before the ImGui context it draws with, and both go before the base
        // class destroys the game.
        overlay.reset();
        ImGui::DestroyContext(_context);
    }

    // One window frame: the overlay's BeforeFrame, the game's frame, the overlay drawn.
    void Frame() {
        now += 1.0 / 60.0;
        overlay->BeforeFrame();
        Frames(1);
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        overlay->Draw();
        ImGui::Render();
    }
    // Presses and releases the left button over the widget, as a user's click.
    bool Click(const std::string& label) {
        float x = 0, y = 0, width = 0, height = 0;
        if (!overlay->WidgetRect(label, x, y, width, height)) {
            ADD_FAILURE() << "no widget '" << label << "' was drawn";
            return false;
        }
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(x + width / 2, y + height / 2);
        // ImGui sees input once per frame, so pointing, pressing and releasing each need a frame
        // of their own. A press and release within one frame would go unseen.
        Frame();
        io.MouseDown[0] = true;
        Frame();
        io.MouseDown[0] = false;
        Frame();
        // This is ImGui's value for no mouse, so later frames do not hover over the widget.
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        return true;
    }
    // Counts the vertices of the last rendered frame, panels included, so it is useful only in
    // comparison with another frame.
    size_t DrawnVertices() const {
        const ImDrawData* data = ImGui::GetDrawData();
        return data ? static_cast<size_t>(data->TotalVtxCount) : 0;
    }

    std::unique_ptr<DevTools::DevOverlay> overlay;
    double now = 0;

private:
    ImGuiContext* _context = nullptr;
};

TEST_F(OverlayPanels, LevelButtonsLoadTheLevelAndRestartResetsTheProgression) {
    ASSERT_EQ(LevelName(), "Forest01");
    ASSERT_TRUE(Click("Level Forest02"));
    EXPECT_EQ(LevelName(), "Forest02");
    EXPECT_EQ(commands->Levels()->LevelNumber(), 2);
    ASSERT_TRUE(Click("Restart progression"));
    EXPECT_EQ(LevelName(), "Forest01");
    EXPECT_EQ(game->Store().Get("LevelKey"), std::optional<std::string>("1"));
}

TEST_F(OverlayPanels, SpawnersAndHealthActOnTheSelectedTree) {
    const auto trees = commands->Trees();
    ASSERT_FALSE(trees.empty());
    Gameplay::Obstacles::Obstacle* tree = trees.front();
    overlay->Select(&tree->GetNode());
    ASSERT_NE(tree->Health(), nullptr);
    ASSERT_TRUE(overlay->SetSelectedTreeHealth(2));
    EXPECT_EQ(tree->Health()->Value(), 2);
    // A value above the maximum is accepted and cut down to it, not refused.
    EXPECT_TRUE(overlay->SetSelectedTreeHealth(1000));
    EXPECT_EQ(tree->Health()->Value(), tree->Health()->Max());

    const size_t roots = game->Scene().RootCount();
    EXPECT_TRUE(overlay->SpawnAtSelectedTree(DevTools::DevOverlay::Spawn::ShatterExplosion));
    EXPECT_EQ(game->Scene().RootCount(), roots + 1) << "the tool's shatter spawner is placed once";
    EXPECT_TRUE(overlay->SpawnAtSelectedTree(DevTools::DevOverlay::Spawn::ShatterExplosion));
    EXPECT_EQ(game->Scene().RootCount(), roots + 1);
    EXPECT_TRUE(overlay->SpawnAtSelectedTree(DevTools::DevOverlay::Spawn::HitEffect));
    EXPECT_TRUE(overlay->SpawnAtSelectedTree(DevTools::DevOverlay::Spawn::FlyingText));
    // Nothing is checked after these frames: they only have to run through with the spawned
    // effects in the scene.
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
}

// Armed, a spawner acts at the point under the next click in the world (not on a panel): the camera's ray
// through the mouse meets the ground there.
TEST_F(OverlayPanels, ArmedSpawnerActsUnderTheNextClickInTheWorld) {
    ASSERT_EQ(game->Scene().FindComponent<Packages::Explosion::ShattersCreator>(true), nullptr);
    ASSERT_TRUE(Click("Spawners"));
    // ImGui shows only the part before ## but uses the whole label to identify the widget, so
    // several buttons can share the same visible text.
    ASSERT_TRUE(Click("under mouse##Shatter explosion"));
    EXPECT_EQ(game->Scene().FindComponent<Packages::Explosion::ShattersCreator>(true), nullptr)
        << "the click on the panel only arms it";

    ImGuiIO& io = ImGui::GetIO();
    // Click is no help here, as it aims at a widget. This point is in the middle of the 540 wide
    // display and 100 pixels above its bottom edge.
    io.MousePos = ImVec2(270, 860);
    Frame();
    io.MouseDown[0] = true;
    Frame();
    io.MouseDown[0] = false;
    Frame();
    auto* creator = game->Scene().FindComponent<Packages::Explosion::ShattersCreator>(true);
    ASSERT_NE(creator, nullptr);
    const Engine::Vec3 at = creator->GetNode().Position();
    EXPECT_NEAR(at.y, 0.0f, 0.05f) << "on the ground";
    const Engine::Camera* camera = Engine::Camera::Main(game->Scene());
    ASSERT_NE(camera, nullptr);
    // Projects the spawner back to the screen to compare it with the click. Viewport y grows
    // upwards and mouse y downwards, hence the 1 - y: a click at 860 of 960 is a viewport y of
    // about 0.104.
    const Engine::Vec3 seen = camera->WorldToViewportPoint(at);
    EXPECT_NEAR(seen.x * 540.0f, 270.0f, 2.0f);
    EXPECT_NEAR((1.0f - seen.y) * 960.0f, 860.0f, 2.0f);
}

TEST_F(OverlayPanels, InspectorEditReachesTheComponentAndGizmosDrawWhenSwitchedOn) {
    Level::LevelInfo* level = commands->CurrentLevel();
    ASSERT_NE(level, nullptr);
    overlay->Select(&level->GetNode());
    DevTools::InspectedField edit;
    edit.kind = DevTools::InspectedField::Kind::Bool;
    edit.boolean = true;
    ASSERT_TRUE(overlay->EditField(0, "waitForPlayer", edit));
    EXPECT_TRUE(level->WaitForPlayer());
    EXPECT_EQ(ReadText(content / "levels/forest_01.json").find(R"("waitForPlayer": true)"), std::string::npos)
        << "an edit is never written back";

    Frame();
    // Taken with the gizmos off, as the baseline. The margin of 1000 is there so that a small
    // change in the panels does not pass for gizmo lines.
    const size_t plain = DrawnVertices();
    DevTools::GizmoSwitches& on = overlay->Switches();
    on.queries = on.navigation = on.trees = on.finish = on.sightLine = on.racerPaths = true;
    Frame();
    Frame();
    EXPECT_GT(DrawnVertices(), plain + 1000) << "the gizmos' lines";
    // The variable is a reference, so this resets the overlay's own switches. The frame after it
    // lets the overlay act on them before the recorder is checked.
    on = {};
    Frame();
    EXPECT_EQ(game->Scene().Service<Engine::PhysicsWorld>().GetQueryRecorder(), nullptr)
        << "nothing is recorded while the queries gizmo is off";
}

} // namespace
