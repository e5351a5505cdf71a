#pragma once

namespace Lumberlane {

// `lumberlane sim [--races N] [--seed S] [--skill idle|weak|median|skilled] [--data-dir DIR]
// [--content DIR]`: plays N full cycles headless with the bot player and prints one line per race.
// Returns 0 when every race finished, 1 when the game could not be loaded or a cycle got stuck, 2 on bad
// usage (one line on stderr naming the option).
int RunSim(int argc, char** argv);

} // namespace Lumberlane
