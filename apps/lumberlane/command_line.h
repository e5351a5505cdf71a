#pragma once

namespace Lumberlane {

// Parses the command line and runs the chosen command; returns the process exit status.
int RunCommandLine(int argc, char** argv);

} // namespace Lumberlane
