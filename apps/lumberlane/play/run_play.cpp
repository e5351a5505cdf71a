/*
 * Runs the game in its window until the window is asked to close, the set number of frames is
 * reached or something fails. Each turn of the loop plays and draws a frame, takes the screenshot
 * if it is the last one, and presents it. With no frame limit the loop sleeps to keep real time;
 * with a limit it runs unpaced. The bench leaves this loop aside and drives the game itself.
 */
#include "apps/lumberlane/play/play_options.h"
#include "apps/lumberlane/play/play_window.h"
#include "apps/lumberlane/play/window_bench.h"
#include "apps/lumberlane/sim/race_simulator.h"
#include "engine/app/app.h"
#include "engine/window/game_window.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace Lumberlane {

int RunPlay(const PlayOptions& options) {
    std::string error;
    auto play = PlayWindow::Start(options, error);
    if (!play) {
        std::fprintf(stderr, "lumberlane play: %s\n", error.c_str());
        return 1;
    }
    if (options.bench) {
        return RunWindowBench(
            play->Game(), [&] { play->DrawPicture(); }, [&] { play->Present(); });
    }
    const auto frameLength = std::chrono::duration<double>(play->Game().GetApp().FrameLength());
    auto next = std::chrono::steady_clock::now();
    for (uint64_t frame = 0; !play->Window().CloseRequested(); ++frame) {
        if (!play->Frame()) {
            std::fprintf(stderr, "lumberlane play: %s\n", play->Failure().c_str());
            return 1;
        }
        // Frames count from 0, so with a limit of 3 the frame numbered 2 is the last. A limit of 0
        // means no limit.
        const bool last = options.frames != 0 && frame + 1 >= options.frames;
        if (last && !options.screenshot.empty()) {
            if (!Engine::WritePng(options.screenshot, play->Screenshot(), error)) {
                std::fprintf(stderr, "lumberlane play: %s\n", error.c_str());
                return 1;
            }
        }
        play->Present();
        if (last) {
            break;
        }
        if (options.frames == 0) {
            // The game advances by fixed frames; real time only paces them.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameLength);
            const auto now = std::chrono::steady_clock::now();
            // The deadline moves on by whole frame lengths, so small delays are made up. Once it
            // has passed, it restarts from now: with 20 ms frames, a stall of 100 ms is dropped
            // and not chased with a burst of five frames.
            if (next > now) {
                std::this_thread::sleep_until(next);
            } else {
                next = now;
            }
        }
    }
    return 0;
}

} // namespace Lumberlane
