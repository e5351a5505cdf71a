#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector3.h"
#include "engine/tween/tween_controls.h"

#include <functional>

namespace Engine {

class Node;
class Sequence;

// A handle to a running tween, and the factories that start tweens from game code:
//
//   Engine::Tween::Move(node, {0, 0, 10}, 1.5f).SetEase(Engine::Ease::InOutSine).OnComplete([this] { ... });
//
// Node tweens run in the node's scene; To, Value and NewSequence in the scene being run (Scene::Current).
// The scene's TweenManager is made on first use.
// Every tween plays from the next Tweens phase of its scene on, with the ease OutQuad unless told
// otherwise. Factories given a null node (or no manager) log an error and return an empty handle, on
// which every call does nothing.
class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenControls(id) {}

    // World position.
    static Tween Move(Node* node, const Vec3& target, float duration);
    // One axis of the world position.
    static Tween MoveX(Node* node, float x, float duration);
    static Tween MoveY(Node* node, float y, float duration);
    static Tween MoveZ(Node* node, float z, float duration);
    static Tween LocalMove(Node* node, const Vec3& target, float duration);
    static Tween Rotate(Node* node, const Quat& target, float duration);
    static Tween LocalRotate(Node* node, const Quat& target, float duration);
    // Local scale: uniform, or per axis.
    static Tween Scale(Node* node, float uniform, float duration);
    static Tween Scale(Node* node, const Vec3& target, float duration);
    // Any float: getter is read when the tween starts, setter receives every value.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    // A float from a fixed start to an end.
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    // Hops from the world position to target: the base moves with the tween's ease while the height
    // rises by power and falls back numJumps times, each hop an equal share of the time. With the default
    // OutQuad the base slows towards the target, so the path over the ground bends; a jump meant to travel
    // at an even pace over the ground sets Ease::Linear.
    static Tween Jump(Node* node, const Vec3& target, float power, int numJumps, float duration,
                      bool snapping = false);
    // Shakes the local position through random offsets drawn from the shared random source when the shake
    // starts: about vibrato offsets a second, each within strength on every axis, each turned up to
    // randomness degrees (0..180) away from swinging straight back; with fadeOut they shrink to nothing.
    // It ends exactly where it started. Linear unless given another ease.
    static Tween ShakePosition(Node* node, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Node* node, float duration, const Vec3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

    // An empty sequence in the scene being run; see Sequence.
    static Sequence NewSequence();
    // Kills every tween on node (in its scene), also inside sequences; with complete, top-level ones
    // complete instead. Returns how many.
    static int KillTweensOf(Node* node, bool complete = false);
};

} // namespace Engine
