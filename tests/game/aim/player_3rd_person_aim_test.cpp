#include "engine/app/engine_types.h"
#include "engine/camera/screen.h"
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/scene/node.h"
#include "game/character/player_3rd_person_aim.h"
#include "game/composition/game_types.h"
#include "game/input/input_result.h"

#include "test_scene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Gameplay::Character::Player3rdPersonAim;

// The marker moves 1000 units per screen height of drag, at most 400 across and 300 up or down; across
// -400..400 the yaw runs from -30 to 30 degrees.
constexpr const char* kAimDocument = R"({"nodes": [{"name": "Racer", "children": [{"name": "Marker"}],
    "components": [{"type": "Player3rdPersonAim", "fields": {"sensitivity": 1000, "bounds": [400, 300],
        "widthRotationBounds": {"min": -400, "max": 400}, "rotationSpeed": 90,
        "rotationBounds": {"min": -30, "max": 30}, "aim": "Racer/Marker"}}]}]})";

class ThirdPersonAim : public TestSupport::SceneTest {
protected:
    ThirdPersonAim() {
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
        Game::RegisterGameTypes(Engine::TypeRegistry::Shared());
        Engine::Screen::SetSize(1080, 1920);
        assets.AddSource("racers/third_person_aim.json", kAimDocument);
        Engine::Node* racer = assets.Instantiate("racers/third_person_aim.json", GetScene());
        aim = racer ? racer->GetComponent<Player3rdPersonAim>() : nullptr;
        marker = racer ? racer->Find("Marker") : nullptr;
    }
    ~ThirdPersonAim() override {
        Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
    }
    // A drag sample moving (dx, dy) pixels since the previous one; 1920 pixels are one screen height.
    static Controllers::InputResult Drag(float dx, float dy) {
        Controllers::InputResult sample(1920.0f / 1080.0f);
        sample.Position.Previous = {540, 960, 0};
        sample.Position.Current = {540 + dx, 960 + dy, 0};
        return sample;
    }

    Engine::AssetDatabase assets{std::string(LUMBERLANE_SOURCE_DIR) + "/content"};
    Player3rdPersonAim* aim = nullptr;
    Engine::Node* marker = nullptr;
};

TEST_F(ThirdPersonAim, TheDragMovesTheMarkerWithinItsBoundsAndTheYawFollowsItsX) {
    ASSERT_NE(aim, nullptr) << "content names the aim";
    ASSERT_NE(marker, nullptr);
    struct Step {
        float dx, dy; // pixels
        float x, y;   // the marker's local place after the drag
        float yaw;    // degrees
    };
    const Step steps[] = {
        {192, 96, 100, 50, 7.5f},        // a tenth of the screen height right, a twentieth up
        {-384, 0, -100, 50, -7.5f},      // back across the middle
        {-1920, -1920, -400, -300, -30}, // far left and down: both axes stop at their bounds
        {3840, 3840, 400, 300, 30},      // far right and up
        {0, 0, 400, 300, 30},            // no movement
    };
    for (const Step& s : steps) {
        aim->Aim(Drag(s.dx, s.dy));
        const std::string label = "after a drag of " + std::to_string(s.dx) + ", " + std::to_string(s.dy);
        EXPECT_NEAR(marker->LocalPosition().x, s.x, 1e-3f) << label;
        EXPECT_NEAR(marker->LocalPosition().y, s.y, 1e-3f) << label;
        EXPECT_NEAR(aim->PlayerTargetAngle(), s.yaw, 1e-3f) << label;
        EXPECT_LT(Engine::Quat::Angle(aim->PlayerTargetRotation(), Engine::Quat::Euler(0, s.yaw, 0)), 1e-2f)
            << label;
    }
}

TEST_F(ThirdPersonAim, TheCameraOperationsLeaveTheMarkerAndTheRotationAlone) {
    ASSERT_NE(aim, nullptr);
    aim->Aim(Drag(192, 96));
    const Engine::Vec3 placed = marker->LocalPosition();
    const Engine::Quat turned = aim->PlayerTargetRotation();
    aim->FixedTick();
    aim->ResetAim();
    aim->FreeFollowTarget();
    aim->Reset();
    EXPECT_EQ(marker->LocalPosition(), placed);
    EXPECT_EQ(aim->PlayerTargetRotation(), turned);
    EXPECT_EQ(marker->Parent(), &aim->GetNode());
}

} // namespace
