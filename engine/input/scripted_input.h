#pragma once

#include "engine/input/input_source.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// An input source that plays a timeline: tests and the bot player. Actions are placed at a frame
// (0 = the first frame this source is polled) or at a time (real seconds since that first poll), and
// play on the first poll at or after that moment, in the order they were added. Actions may be added
// while it plays; one whose moment has passed plays on the next poll.
//
//   script.AtFrame(2).Press({100, 200}).DragTo({300, 200}, 4).Wait(1).Release();
class ScriptedInput : public IInputSource {
public:
    ScriptedInput& AtFrame(uint64_t frame);
    ScriptedInput& AtTime(double seconds);
    // Moves a frame cursor on by a number of frames (a time cursor by nothing: an error is logged).
    ScriptedInput& Wait(uint64_t frames);

    ScriptedInput& Press(Vec2 position);
    ScriptedInput& MoveTo(Vec2 position);
    // Releases where the script last put the pointer.
    ScriptedInput& Release();
    ScriptedInput& Release(Vec2 position);
    // A press and a release in the same frame.
    ScriptedInput& Tap(Vec2 position);
    // Moves from where the script last put the pointer to `to` in equal steps over the next `frames`
    // frames (one step per frame, the last landing on `to`); the cursor ends on the last of them.
    // Needs a frame cursor; on a time cursor it moves in one step and logs an error.
    ScriptedInput& DragTo(Vec2 to, int frames);
    ScriptedInput& KeyDown(Key key);
    ScriptedInput& KeyUp(Key key);
    ScriptedInput& SetAxis(std::string name, float value);

    void Poll(InputEvents& events, float unscaledDeltaTime) override;

    uint64_t FramesPolled() const { return _polls; }
    double Elapsed() const { return _elapsed; }
    size_t PendingCount() const;
    bool Finished() const { return PendingCount() == 0; }

private:
    struct Action {
        bool atTime;
        uint64_t frame;
        double time;
        InputEvents::Entry entry;
        bool played = false;
    };

    ScriptedInput& Add(InputEvents::Entry entry);

    std::vector<Action> _actions;
    bool _cursorIsTime = false;
    uint64_t _cursorFrame = 0;
    double _cursorTime = 0.0;
    Vec2 _scriptedPosition;
    uint64_t _polls = 0;
    double _elapsed = 0.0;
};

} // namespace Engine
