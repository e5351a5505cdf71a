// The window's pictures of the menu, a race and the result screen, checked where the game put things.
#include "window_fixture.h"

#include "engine/camera/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/obstacles/obstacle.h"
#include "game/ui/target_circle.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace WindowTests {
namespace {

using Engine::Vec2;

bool Greenish(Rgb c) {
    return c.g > c.r + 30 && c.g > c.b + 30;
}

Engine::ColorRGBA ContentColor(const nlohmann::json& colors, std::string_view property) {
    for (const auto& entry : colors) {
        if (entry["property"] == property) {
            const std::string hex = entry["value"];
            auto byte = [&](int i) {
                return static_cast<float>(std::stoi(hex.substr(i * 2, 2), nullptr, 16)) / 255.0f;
            };
            return {byte(0), byte(1), byte(2), byte(3)};
        }
    }
    ADD_FAILURE() << "no " << property;
    return {};
}

// The point a little inside an element's rectangle from its left edge, halfway up: clear of a centred label.
Vec2 InsideLeft(const Engine::Node& node) {
    const Engine::Rect rect = node.GetComponent<Engine::RectTransform>()->WorldRect();
    return {rect.x + rect.width * 0.1f, rect.y + rect.height * 0.5f};
}

// What the pixel under an image is with and without the image drawn.
std::pair<Rgb, Rgb> WithAndWithout(WindowGame& test, Engine::Image& image, Vec2 at,
                                   const std::function<Engine::Picture()>& picture) {
    const Rgb with = PixelAt(picture(), at);
    image.SetEnabled(false);
    const Rgb without = PixelAt(picture(), at);
    image.SetEnabled(true);
    (void)test;
    return {with, without};
}

class WindowPicture : public WindowGame {};

TEST_F(WindowPicture, MenuShowsTheSkyAndTheStartButtonWhereTheMenuPutsIt) {
    Start(false);
    Frames(5);
    ASSERT_EQ(CurrentState(), States::State::Menu);
    const Engine::Picture picture = _play->Screenshot();
    ASSERT_EQ(picture.width, Width);
    ASSERT_EQ(picture.height, Height);

    // The top row is sky: between the forest sky's horizon and top colours
    // (content/materials/sky_forest.json).
    std::ifstream file(std::filesystem::path(LUMBERLANE_SOURCE_DIR) / "content/materials/sky_forest.json");
    const nlohmann::json sky = nlohmann::json::parse(file)["fields"]["colors"];
    const Rgb top = ToRgb(ContentColor(sky, "_TopColor"));
    const Rgb horizon = ToRgb(ContentColor(sky, "_HorizonColor"));
    const Rgb seen = PixelAt(picture, {Width * 0.5f, Height - 2.0f});
    auto between = [](int a, int b, int v) { return v >= std::min(a, b) - 3 && v <= std::max(a, b) + 3; };
    EXPECT_TRUE(between(top.r, horizon.r, seen.r) && between(top.g, horizon.g, seen.g) &&
                between(top.b, horizon.b, seen.b))
        << seen << " is not between " << top << " and " << horizon;

    Engine::Node* start = FindNamed(Scene(), "StartButton");
    ASSERT_NE(start, nullptr);
    const Rgb button = PixelAt(picture, InsideLeft(*start));
    EXPECT_TRUE(Greenish(button)) << "the start button's pixel is " << button;
    // Outside the button, below it, is no button green of that kind: the field and lanes are darker.
    const Engine::Rect rect = start->GetComponent<Engine::RectTransform>()->WorldRect();
    EXPECT_GT(Distance(PixelAt(picture, {rect.x + rect.width * 0.1f, rect.y - 40}), button), 10);
}

TEST_F(WindowPicture, RaceShowsTreesWhereTheCameraProjectsThemTheBarsAndTheTargetCircle) {
    Start(true);
    // Into the race until the bot's target circle has been fully shown for a moment.
    Engine::Node* circle = nullptr;
    int shownFrames = 0;
    ASSERT_TRUE(PlayUntil(
        [&] {
            circle = CurrentState() == States::State::Game ? FindNamed(Scene(), "TargetCircle") : nullptr;
            const auto* target =
                circle != nullptr ? circle->GetComponent<Ui::Components::TargetCircle>() : nullptr;
            shownFrames =
                target != nullptr && target->CurrentState() == Ui::Components::TargetCircle::State::Active
                    ? shownFrames + 1
                    : 0;
            return shownFrames > 20;
        },
        60 * 60))
        << "the bot never showed a target circle in a race";
    Frames(1);

    auto picture = [this] { return Picture(); };

    // A tree: the pixel where the main camera projects the middle of its model takes the tree's colour, and
    // loses it when the tree is not drawn. Trees behind others or the racer are passed over.
    const Engine::Camera* camera = Engine::Camera::Main(Scene());
    ASSERT_NE(camera, nullptr);
    int checked = 0;
    for (Engine::Renderer* renderer : Scene().FindComponents<Engine::Renderer>()) {
        if (checked >= 3 ||
            renderer->GetNode().GetComponentInParent<Gameplay::Obstacles::Obstacle>() == nullptr) {
            continue;
        }
        // The part the tree's material colours: halfway up the pine's needles, the birch's bark.
        const float height = renderer->MeshName() == "pine_tree"    ? 2.2f
                             : renderer->MeshName() == "birch_tree" ? 1.2f
                                                                    : -1;
        if (height < 0) {
            continue;
        }
        const Engine::Vec3 screen =
            camera->WorldToScreenPoint(renderer->GetNode().Position() + Engine::Vec3{0, height, 0});
        // Near enough that the fog leaves the colour mostly alone.
        if (screen.z < 1 || screen.z > 20 || screen.x < 20 || screen.x > Width - 20 || screen.y < 20 ||
            screen.y > Height - 20) {
            continue;
        }
        const Rgb with = PixelAt(picture(), {screen.x, screen.y});
        renderer->SetEnabled(false);
        const Rgb without = PixelAt(picture(), {screen.x, screen.y});
        renderer->SetEnabled(true);
        if (Distance(with, without) < 8) {
            continue; // hidden behind something nearer
        }
        // The tree's own material decides the colour: painted red, the pixel goes red.
        Engine::Material* own = renderer->GetMaterial();
        const Engine::ColorRGBA paint = own->GetColor("_AlbedoColor");
        own->SetColor("_AlbedoColor", Engine::ColorRGBA::Red());
        const Rgb red = PixelAt(picture(), {screen.x, screen.y});
        own->SetColor("_AlbedoColor", paint);
        EXPECT_TRUE(red.r > 2 * red.g && red.r > 2 * red.b && red.r > 80)
            << renderer->MeshName() << " painted red shows " << red << " (was " << with << ")";
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no tree in view was found drawn where the camera projects it";

    // The racers' progress bars: the track's pixel is the track's colour over what lies beneath.
    int bars = 0;
    for (Engine::Image* image : Scene().FindComponents<Engine::Image>()) {
        if (image->Sprite() != "ui/progress_track") {
            continue;
        }
        const Engine::Rect rect = image->GetRectTransform().WorldRect();
        const Vec2 at{rect.x + rect.width * 0.97f, rect.y + rect.height * 0.5f};
        const auto [with, without] = WithAndWithout(*this, *image, at, picture);
        EXPECT_LE(Distance(with, Composite(image->Color(), without)), 3)
            << "bar pixel " << with << " over " << without;
        ++bars;
    }
    EXPECT_EQ(bars, 3);

    // The target circle, on its ring, where the game placed it.
    Engine::Image* ring = nullptr;
    for (Engine::Image* image : circle->GetComponentsInChildren<Engine::Image>()) {
        if (image->Sprite() == "ui/target_circle") {
            ring = image;
        }
    }
    ASSERT_NE(ring, nullptr);
    const Engine::Rect rect = ring->GetRectTransform().WorldRect();
    const Vec2 onRing{rect.Center().x + rect.width * 0.44f, rect.Center().y};
    const auto [with, without] = WithAndWithout(*this, *ring, onRing, picture);
    EXPECT_LE(Distance(with, Composite(ring->Color(), without)), 4)
        << "ring pixel " << with << " over " << without;
    EXPECT_GT(Distance(with, without), 8);
}

TEST_F(WindowPicture, ResultScreenShowsItsContinueButton) {
    Start(true);
    ASSERT_TRUE(PlayUntil(
        [&] {
            const auto state = CurrentState();
            return (state == States::State::Complete || state == States::State::GameOver) &&
                   FindNamed(Scene(), "ContinueButton") != nullptr;
        },
        60 * 240))
        << "the bot's race never reached the result screen";
    Frames(2);
    Engine::Node* button = FindNamed(Scene(), "ContinueButton");
    ASSERT_NE(button, nullptr);
    const Rgb seen = PixelAt(_play->Screenshot(), InsideLeft(*button));
    EXPECT_TRUE(Greenish(seen)) << "the continue button's pixel is " << seen;
}

} // namespace
} // namespace WindowTests
