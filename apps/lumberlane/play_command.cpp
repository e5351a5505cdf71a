#include "apps/lumberlane/commands.h"

#include <cstdio>

namespace Lumberlane {

void AddPlayCommand(CLI::App& app, CommandContext& context) {
    CLI::App* command = AddCommand(app, "play", "play in a desktop window (not built yet)");
    command->callback([&context] {
        std::printf("lumberlane %s\n'play' is not built yet.\n", LUMBERLANE_VERSION);
        context.status = 0;
    });
}

} // namespace Lumberlane
