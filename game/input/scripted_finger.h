#pragma once

#include "engine/core/vector2.h"
#include "engine/input/scripted_input.h"

#include <cstdint>
#include <memory>

namespace Controllers {

// One finger on the screen, played through the engine's scripted input source, so whatever it does
// reaches the game exactly as a touch would (tests and the bot player drive the race with it). Each call
// schedules after the previous one, one gesture per frame, and never in a frame the source has already
// played, so a bot may keep adding gestures while the race runs. The finger owns its script: nothing
// else moves the scripted pointer.
//
//   ScriptedFinger finger(script);
//   finger.Press(ScriptedFinger::ScreenPoint(0.5f, 0.4f)).DragTo(ScriptedFinger::ScreenPoint(0.6f, 0.4f), 10)
//         .Hold(200).Lift();
class ScriptedFinger {
public:
    explicit ScriptedFinger(std::shared_ptr<Engine::ScriptedInput> input);

    // Pixels from the bottom-left for a point given in fractions of the current screen size.
    static Engine::Vec2 ScreenPoint(float x, float y);

    // Down at the next free frame (lifting first when still down).
    ScriptedFinger& Press(Engine::Vec2 position);
    // From where the finger is to `to` in equal steps, one per frame over `frames` frames.
    ScriptedFinger& DragTo(Engine::Vec2 to, int frames);
    // Stays where it is, down or up, for `frames` more frames.
    ScriptedFinger& Hold(int frames);
    // Up where it is, at the next free frame; nothing when it is already up.
    ScriptedFinger& Lift();
    // Down and up again inside the next free frame.
    ScriptedFinger& Tap(Engine::Vec2 position);

    bool IsDown() const { return _down; }
    Engine::Vec2 Position() const { return _position; }
    // The frame of the last gesture scheduled (the source counts its first poll as frame 0); -1 before any.
    int64_t LastFrame() const { return _last; }
    // Every gesture scheduled has been played.
    bool Finished() const {
        return _input->Finished() && static_cast<int64_t>(_input->FramesPolled()) > _last;
    }

private:
    // The first frame after the last gesture that the source has not played yet.
    int64_t NextFree() const;

    std::shared_ptr<Engine::ScriptedInput> _input;
    Engine::Vec2 _position;
    int64_t _last = -1;
    bool _down = false;
};

} // namespace Controllers
