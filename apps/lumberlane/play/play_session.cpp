/*
 * Answers the overlay's calls from the live game and window, so a resize shows in the next size it
 * reads.
 */
#include "apps/lumberlane/play/play_session.h"

#include "engine/window/game_window.h"
#include "game/composition/load_game.h"

namespace Lumberlane {

Engine::Scene& PlaySession::Scene() {
    return _game.Scene();
}

int PlaySession::WindowWidth() const {
    return _window.Width();
}

int PlaySession::WindowHeight() const {
    return _window.Height();
}

} // namespace Lumberlane
