#pragma once

namespace Lumberlane {

// `lumberlane play [options]`: parses the options into PlayOptions and runs RunPlay.
int RunPlayCommand(int argc, char** argv);

} // namespace Lumberlane
