#pragma once

#include "apps/lumberlane/play/play_window.h"
#include "apps/lumberlane/sim/race_simulator.h"
#include "engine/app/app.h"
#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/window/screenshot.h"
#include "game/states/game_states_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace WindowTests {

inline std::optional<States::State> CurrentState() {
    const States::GameStatesManager* manager = States::GameStatesManager::Instance();
    const States::AState* top = manager != nullptr ? manager->TopState() : nullptr;
    if (top == nullptr) {
        return std::nullopt;
    }
    return top->Name();
}

inline Engine::Node* FindNamed(Engine::Node& node, std::string_view name) {
    if (node.Name() == name && node.ActiveInHierarchy()) {
        return &node;
    }
    for (Engine::Node* child : node.Children()) {
        if (Engine::Node* found = FindNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The first active node of that name anywhere in the scene.
inline Engine::Node* FindNamed(Engine::Scene& scene, std::string_view name) {
    for (Engine::Node* root : scene.Roots()) {
        if (Engine::Node* found = FindNamed(*root, name)) {
            return found;
        }
    }
    return nullptr;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The picture's pixel at a screen point (pixels from the bottom-left, as the engine counts them).
inline Rgb PixelAt(const Engine::Picture& picture, Engine::Vec2 screen) {
    const int x = std::clamp(static_cast<int>(screen.x), 0, picture.width - 1);
    const int y = std::clamp(picture.height - 1 - static_cast<int>(screen.y), 0, picture.height - 1);
    const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
    return {p[0], p[1], p[2]};
}

inline Rgb ToRgb(Engine::ColorRGBA c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

inline int Distance(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// `over` drawn with its alpha on top of `under`.
inline Rgb Composite(Engine::ColorRGBA over, Rgb under) {
    auto mix = [&](float top, int bottom) {
        return static_cast<int>(top * 255 * over.a + static_cast<float>(bottom) * (1 - over.a) + 0.5f);
    };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b)};
}

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The real game in a 540 x 960 window under the test display, with a fresh data folder.
class WindowGame : public ::testing::Test {
protected:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    // Starts from `base` when given (a recording's options), filling in the rest.
    void Start(bool bot, uint32_t seed = 1, const Lumberlane::PlayOptions* base = nullptr) {
        Lumberlane::PlayOptions options = base != nullptr ? *base : Lumberlane::PlayOptions{};
        options.contentFolder = std::filesystem::path(LUMBERLANE_SOURCE_DIR) / "content";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        options.dataFolder = std::filesystem::temp_directory_path() /
                             (std::string("lumberlane-window-") + info->test_suite_name() + "-" +
                              info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(options.dataFolder);
        _dataFolder = options.dataFolder;
        options.width = Width;
        options.height = Height;
        options.seed = seed;
        options.frames = 1;
        if (bot) {
            options.bot = Engine::BotSkill::Skilled();
            options.botSkillName = "skilled";
        }
        std::string error;
        _play = Lumberlane::PlayWindow::Start(options, error);
        ASSERT_NE(_play, nullptr) << error;
    }

    void TearDown() override {
        _play.reset();
        std::filesystem::remove_all(_dataFolder);
    }

    // Window frames: events, the game's frame, the picture.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _play->Frame();
            _play->Present();
        }
    }

    // Game frames without drawing until the condition holds; false when maxFrames ran out first.
    template <typename F> bool PlayUntil(F condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            _play->Game().GetApp().RunFrames(1);
        }
        return condition();
    }

    // The picture of the scene as it stands now.
    Engine::Picture Picture() {
        _play->DrawPicture();
        return _play->Screenshot();
    }

    Engine::Scene& Scene() { return _play->Game().GetScene(); }

    std::unique_ptr<Lumberlane::PlayWindow> _play;
    std::filesystem::path _dataFolder;
};

} // namespace WindowTests
