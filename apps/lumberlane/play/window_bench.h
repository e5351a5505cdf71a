#pragma once

#include <functional>

namespace Lumberlane {

class RaceSimulator;

// `play --bench`: the bot plays into the middle of a race at a phone's full size (1080 x 1920), then a run
// of race frames is measured, the game's frame and the picture's drawing apart; prints the figures.
// `draw` draws the picture into the offscreen target; `present` shows it. Returns the exit status.
int RunWindowBench(RaceSimulator& game, const std::function<void()>& draw,
                   const std::function<void()>& present);

} // namespace Lumberlane
