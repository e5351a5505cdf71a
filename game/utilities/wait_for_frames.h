#pragma once

#include "engine/routine/routine.h"

namespace Utilities {

// A routine wait that lasts a number of polls (the scheduler polls once per frame, from the frame after
// the wait begins). A wait of n ends on its n-th poll; 1 or less ends on the first.
class WaitForFrames : public Engine::CustomWait {
public:
    explicit WaitForFrames(int frames) : _frames(frames) {}

    // Counts this poll, then answers whether the wait goes on.
    bool KeepWaiting() override {
        // Stop counting once done: the answer stays false and the count cannot overflow.
        if (_frame < _frames) {
            ++_frame;
        }
        return _frame < _frames;
    }
    // Starts the count again, so one object can serve several waits.
    void Reset() { _frame = 0; }

private:
    int _frame = 0;
    int _frames;
};

} // namespace Utilities
