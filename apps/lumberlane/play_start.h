#pragma once

#include "apps/lumberlane/command.h"
#include "apps/lumberlane/play/play_options.h"

#include <string_view>

namespace Lumberlane {

// The window program: the same commands as `lumberlane`, and the only one that links the window (SDL2,
// OpenGL, Dear ImGui, the mesh and image readers), installed beside it.
inline constexpr std::string_view WindowProgramName = "lumberlane-window";

// Starts `play` once its options are read and checked, returning the exit status. The window program opens
// the window with the development overlay (play_start_window.cpp). The headless program, which loads no
// display library, hands the whole command line over to the window program beside it and does not return
// unless that cannot start (play_start_handover.cpp).
int StartPlay(PlayOptions& options, const CommandContext& context);

} // namespace Lumberlane
