#include "apps/lumberlane/play_start.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Lumberlane {

// The window program is looked for only beside this program's own file (never on PATH or through a
// variable), so nothing outside the installation decides what runs.
int StartPlay(PlayOptions&, const CommandContext& context) {
    std::error_code failed;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) {
        return Failure("play", "cannot find this program's own file: " + failed.message());
    }
    const std::filesystem::path window = self.parent_path() / WindowProgramName;
    std::string windowPath = window.string();
    std::vector<char*> arguments{windowPath.data()};
    for (int i = 1; i < context.argc; ++i) {
        arguments.push_back(context.argv[i]);
    }
    arguments.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    ::execv(windowPath.c_str(), arguments.data());
    const int problem = errno;
    return Failure("play", "the window program " + windowPath + " cannot start (" + std::strerror(problem) +
                               "); it is installed with this program");
}

} // namespace Lumberlane
