/*
 * Starts play with the development overlay, passed as a factory because the session it needs
 * exists only once PlayWindow has loaded the game.
 */
#include "apps/lumberlane/devtools/dev_overlay.h"
#include "apps/lumberlane/play/play_session.h"
#include "apps/lumberlane/play_start.h"

#include <memory>

namespace Lumberlane {

int StartPlay(PlayOptions& options, const CommandContext&) {
    options.overlay = [](PlaySession& session) -> std::unique_ptr<Engine::WindowOverlay> {
        return std::make_unique<DevTools::DevOverlay>(session.Game(), session.ContentFolder());
    };
    return RunPlay(options);
}

} // namespace Lumberlane
