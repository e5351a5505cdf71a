#pragma once

#include "engine/tween/ease.h"
#include "engine/tween/ease_curve.h"
#include "engine/tween/tween_id.h"
#include "engine/tween/tween_manager.h"

#include <functional>
#include <memory>

namespace Engine {

class Node;

// What Tween and Sequence handles share: settings that return the handle for chaining, and control.
// A handle is a small value (a TweenId); copies name the same tween. Once the tween has ended (or its
// scene is gone) every call does nothing and the queries answer false or 0.
template <typename Self> class TweenControls {
public:
    TweenId Id() const { return _id; }
    // Neither killed nor completed.
    bool IsActive() const { return Manager() && Manager()->IsActive(_id); }
    // Active and not paused.
    bool IsPlaying() const { return Manager() && Manager()->IsPlaying(_id); }
    // Seconds of one loop (or all loops); 0 for a speed-based tween until it starts.
    float Duration(bool includeLoops = false) const {
        return Manager() ? Manager()->Duration(_id, includeLoops) : 0.0f;
    }

    // Ends it without completing (no OnComplete; the target keeps its current value), or completes it.
    void Kill(bool complete = false) const {
        if (TweenManager* manager = Manager()) {
            manager->Kill(_id, complete);
        }
    }
    // Jumps to the end, runs OnComplete and ends.
    void Complete() const {
        if (TweenManager* manager = Manager()) {
            manager->Complete(_id);
        }
    }
    void Pause() const {
        if (TweenManager* manager = Manager()) {
            manager->Pause(_id);
        }
    }
    void Play() const {
        if (TweenManager* manager = Manager()) {
            manager->Play(_id);
        }
    }

    Self& SetEase(Ease ease) {
        return Apply([&](TweenManager& m) { m.SetEase(_id, ease); });
    }
    Self& SetEase(std::shared_ptr<const EaseCurve> curve) {
        return Apply([&](TweenManager& m) { m.SetEase(_id, std::move(curve)); });
    }
    Self& SetEase(const EaseCurve& curve) { return SetEase(std::make_shared<const EaseCurve>(curve)); }
    Self& SetDelay(float seconds) {
        return Apply([&](TweenManager& m) { m.SetDelay(_id, seconds); });
    }
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Apply([&](TweenManager& m) { m.SetLoops(_id, count, type); });
    }
    // The duration given at creation becomes a speed; see TweenManager::SetSpeedBased.
    Self& SetSpeedBased(bool speedBased = true) {
        return Apply([&](TweenManager& m) { m.SetSpeedBased(_id, speedBased); });
    }
    // true: advance with unscaled (real) frame time, so a time scale of 0 does not stop it. A tween inside
    // a sequence plays on its sequence's time: set it on the sequence (a warning says so otherwise).
    Self& SetUpdate(bool unscaledTime) {
        return Apply([&](TweenManager& m) { m.SetUpdate(_id, unscaledTime); });
    }
    // Ties a float tween or a sequence to a node: KillTweensOf finds it and it ends silently with the node.
    Self& SetTarget(Node* target) {
        return Apply([&](TweenManager& m) { m.SetTarget(_id, target); });
    }
    Self& OnStart(std::function<void()> callback) {
        return Apply([&](TweenManager& m) { m.OnStart(_id, std::move(callback)); });
    }
    Self& OnUpdate(std::function<void()> callback) {
        return Apply([&](TweenManager& m) { m.OnUpdate(_id, std::move(callback)); });
    }
    Self& OnComplete(std::function<void()> callback) {
        return Apply([&](TweenManager& m) { m.OnComplete(_id, std::move(callback)); });
    }

    friend bool operator==(const TweenControls& a, const TweenControls& b) { return a._id == b._id; }

protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : _id(id) {}

    TweenManager* Manager() const { return TweenManager::Find(_id.manager); }
    template <typename F> Self& Apply(F&& change) {
        if (TweenManager* manager = Manager()) {
            change(*manager);
        }
        return static_cast<Self&>(*this);
    }

    TweenId _id;
};

} // namespace Engine
