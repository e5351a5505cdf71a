#pragma once

#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/input/input_source.h"
#include "engine/input/key.h"

#include <memory>
#include <span>
#include <string_view>

namespace Engine {

// The input of the current frame: the primary pointer (the first touch, or the left mouse button),
// keys and named axes. Sampled once per frame in the input phase (InputSystem) from the installed
// source; everything read during the frame is that one sample.
//
// A press and a release inside one frame read as went down and released in that frame, and not held:
// readers that test "went down" first (the game's touch handler) see only the press; the UI event
// system still completes the tap as a click.
class Input {
public:
    // Pointer movement in pixels is multiplied by this to give the "Mouse X" and "Mouse Y" axes.
    static constexpr float MouseAxisScale = 0.1f;

    // Button 0 is the primary pointer; other buttons are never pressed.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the bottom-left corner, z = 0; the last known position when nothing is pressed.
    static Vec3 MousePosition();
    // Pointer movement during this frame, in pixels.
    static Vec2 MouseDelta();

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);

    // "Mouse X" / "Mouse Y": this frame's pointer movement times MouseAxisScale. "Horizontal":
    // D or Right arrow +1, A or Left arrow -1; "Vertical": W or Up +1, S or Down -1. A value the
    // source set for a name (InputEvents::SetAxis) is used instead and holds until it sets another.
    // Other names read the source's value, or 0 with one error per unknown name.
    static float GetAxis(std::string_view name);

    // The pointer's presses, moves and releases of this frame in order (for the UI event system).
    struct PointerTransition {
        enum class Kind : uint8_t { Down, Move, Up };
        Kind kind;
        Vec2 position;
    };
    static std::span<const PointerTransition> PointerTransitions();

    // The source polled each frame (shared: a test or the bot keeps a handle to script it). Null
    // means no input: the pointer stays up, no key is held.
    static void SetSource(std::shared_ptr<IInputSource> source);
    static IInputSource* Source();

    // Takes the frame's sample from the source. Called by InputSystem in the input phase.
    static void Sample(float unscaledDeltaTime);
    // Forgets everything held or set (pointer, keys, axes); the source stays installed.
    static void ResetState();

    static void SetCursorLocked(bool locked);
    static bool CursorLocked();
};

} // namespace Engine
