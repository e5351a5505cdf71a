#pragma once

namespace Controllers {

// How a touch has been classified so far. Moved is final until the next touch.
enum class InputState : int {
    None = 0, // neither moved far enough nor held long enough yet
    Moved = 1,
    Hold = 2, // stayed near its down point for longer than the hold time
};

} // namespace Controllers
