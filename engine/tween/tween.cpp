/*
 * Gives game code its entry points for starting tweens: each factory finds a manager, passes the
 * request on and returns the handle it gets back. Factories that take a node look the manager up
 * through ManagerOf, the others through RunningManager. Both helpers log and return null when they
 * fail, and the factory turns that into an empty handle, so callers can chain settings without a
 * check. No state is kept here.
 */
#include "engine/tween/tween.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/sequence.h"

#include <string>

namespace Engine {

namespace {

// Only null is caught: the pointer is dereferenced, so it must name a node that still exists. what
// is the factory's name for the log.
TweenManager* ManagerOf(Node* node, const char* what) {
    if (!node) {
        Log::Error(std::string("Tween.") + what + ": no target node; nothing is tweened");
        return nullptr;
    }
    return &node->GetScene().Service<TweenManager>();
}

// Current gives null only when no scene is current, so the message can name that one cause.
TweenManager* RunningManager(const char* what) {
    if (TweenManager* manager = TweenManager::Current()) {
        return manager;
    }
    Log::Error(std::string("Tween.") + what + ": no scene is running; nothing is tweened");
    return nullptr;
}

} // namespace

Tween Tween::Move(Node* node, const Vec3& target, float duration) {
    TweenManager* manager = ManagerOf(node, "Move");
    return manager ? manager->Move(node, target, duration) : Tween();
}

Tween Tween::MoveX(Node* node, float x, float duration) {
    TweenManager* manager = ManagerOf(node, "MoveX");
    return manager ? manager->MoveAxis(node, 0, x, duration) : Tween();
}

Tween Tween::MoveY(Node* node, float y, float duration) {
    TweenManager* manager = ManagerOf(node, "MoveY");
    return manager ? manager->MoveAxis(node, 1, y, duration) : Tween();
}

Tween Tween::MoveZ(Node* node, float z, float duration) {
    TweenManager* manager = ManagerOf(node, "MoveZ");
    return manager ? manager->MoveAxis(node, 2, z, duration) : Tween();
}

Tween Tween::LocalMove(Node* node, const Vec3& target, float duration) {
    TweenManager* manager = ManagerOf(node, "LocalMove");
    return manager ? manager->LocalMove(node, target, duration) : Tween();
}

Tween Tween::Rotate(Node* node, const Quat& target, float duration) {
    TweenManager* manager = ManagerOf(node, "Rotate");
    return manager ? manager->Rotate(node, target, duration) : Tween();
}

Tween Tween::LocalRotate(Node* node, const Quat& target, float duration) {
    TweenManager* manager = ManagerOf(node, "LocalRotate");
    return manager ? manager->LocalRotate(node, target, duration) : Tween();
}

// The three equal axes count as a vector when the tween is speed-based: from scale 1 to 2 the
// distance is the square root of 3, about 1.73, so at speed 1 it takes about 1.73 s and not 1.
Tween Tween::Scale(Node* node, float uniform, float duration) {
    TweenManager* manager = ManagerOf(node, "Scale");
    return manager ? manager->Scale(node, {uniform, uniform, uniform}, duration) : Tween();
}

Tween Tween::Scale(Node* node, const Vec3& target, float duration) {
    TweenManager* manager = ManagerOf(node, "Scale");
    return manager ? manager->Scale(node, target, duration) : Tween();
}

// A float tween has no node of its own, so whatever the two functions capture must live as long as
// the tween, unless SetTarget ties it to a node that does.
Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    TweenManager* manager = RunningManager("To");
    return manager ? manager->To(std::move(getter), std::move(setter), end, duration) : Tween();
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> setter) {
    TweenManager* manager = RunningManager("Value");
    return manager ? manager->Value(from, to, duration, std::move(setter)) : Tween();
}

Tween Tween::Jump(Node* node, const Vec3& target, float power, int numJumps, float duration, bool snapping) {
    TweenManager* manager = ManagerOf(node, "Jump");
    return manager ? manager->Jump(node, target, power, numJumps, duration, snapping) : Tween();
}

Tween Tween::ShakePosition(Node* node, float duration, float strength, int vibrato, float randomness,
                           bool snapping, bool fadeOut) {
    // Naming Vec3 picks the overload below, which does the node check; a strength of 0.5 becomes
    // 0.5 on each axis.
    return ShakePosition(node, duration, Vec3{strength, strength, strength}, vibrato, randomness, snapping,
                         fadeOut);
}

Tween Tween::ShakePosition(Node* node, float duration, const Vec3& strength, int vibrato, float randomness,
                           bool snapping, bool fadeOut) {
    TweenManager* manager = ManagerOf(node, "ShakePosition");
    return manager ? manager->ShakePosition(node, duration, strength, vibrato, randomness, snapping, fadeOut)
                   : Tween();
}

// tween.h can only declare Sequence, because sequence.h includes it; returning one by value needs
// the full type from the include above.
Sequence Tween::NewSequence() {
    TweenManager* manager = RunningManager("NewSequence");
    return manager ? manager->NewSequence() : Sequence();
}

// A null node is no error here, unlike in the factories: it gives 0 without a log entry. A scene
// where no manager is found likewise gives 0.
int Tween::KillTweensOf(Node* node, bool complete) {
    if (!node) {
        return 0;
    }
    TweenManager* manager = node->GetScene().FindService<TweenManager>();
    return manager ? manager->KillTweensOf(node, complete) : 0;
}

} // namespace Engine
