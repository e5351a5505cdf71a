/*
 * Measures how long a race frame takes, with game logic and drawing timed apart. It waits for the
 * bot to enter a race, skips the race's opening frames, then times single frames and prints the
 * median and 95th percentile of each part. The race state is read from the global states manager,
 * so the game must already be started with a bot.
 */
#include "apps/lumberlane/play/window_bench.h"

#include "apps/lumberlane/sim/race_simulator.h"
#include "engine/app/app.h"
#include "engine/camera/screen.h"
#include "engine/window/gl.h"
#include "game/states/game_states_manager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace Lumberlane {

namespace {

constexpr uint64_t kFramesIntoRace = 300;
constexpr int kMeasuredFrames = 300;

bool InRace() {
    const States::GameStatesManager* manager = States::GameStatesManager::Instance();
    const States::AState* top = manager != nullptr ? manager->TopState() : nullptr;
    return top != nullptr && top->Name() == States::State::Game;
}

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

struct Figures {
    double median = 0;
    double p95 = 0;
};

// Takes its own copy to sort. With 300 samples the median is the one at index 150 and p95 the one
// at index 285; no samples give zeros.
Figures Summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    if (samples.empty()) {
        return {};
    }
    return {samples[samples.size() / 2], samples[std::min(samples.size() - 1, samples.size() * 95 / 100)]};
}

} // namespace

int RunWindowBench(RaceSimulator& game, const std::function<void()>& draw,
                   const std::function<void()>& present) {
    Engine::Screen::SetSize(1080, 1920);
    Engine::App& app = game.GetApp();
    // At most 7200 frames, which is the message's two minutes at 60 frames a second.
    if (!app.RunUntil(InRace, 60 * 120)) {
        std::fprintf(stderr, "lumberlane play --bench: the bot did not start a race within two minutes\n");
        return 1;
    }
    app.RunFrames(kFramesIntoRace);
    std::vector<double> tick;
    std::vector<double> picture;
    // Stops early if the race ends, so that menu frames don't dilute the figures; the printed
    // count is the number really measured.
    for (int i = 0; i < kMeasuredFrames && InRace(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        app.RunFrames(1);
        const auto ticked = std::chrono::steady_clock::now();
        draw();
        // The frame counts once the renderer has finished it, not when the calls are queued.
        glFinish();
        const auto drawn = std::chrono::steady_clock::now();
        tick.push_back(Milliseconds(ticked - start));
        picture.push_back(Milliseconds(drawn - ticked));
        // Presented after both times are taken, so a wait for the display is not counted.
        present();
    }
    const Figures game_ = Summarise(tick);
    const Figures drawn = Summarise(picture);
    std::printf("race frame at 1080x1920 over %zu frames: game %.2f ms median (%.2f p95), picture %.2f ms "
                "median (%.2f p95), renderer %s\n",
                tick.size(), game_.median, game_.p95, drawn.median, drawn.p95,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return 0;
}

} // namespace Lumberlane
