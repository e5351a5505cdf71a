#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector3.h"
#include "engine/scene/scene_service.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_id.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class EaseCurve;
class Node;
class Sequence;
class Tween;

namespace TweenDetail {
struct Record;
enum class Kind : uint8_t;
enum class Placement : uint8_t;
} // namespace TweenDetail

// The scene's tweens: it owns every tween and sequence of its scene and advances the playing ones once a
// frame, in the Tweens phase (after OnUpdate and the update routines), in the order they were made.
// Made on first use through scene.Service<TweenManager>(); the Engine::Tween factories reach it through
// the target node's scene.
//
// A tween starts on its first update after its delay: OnStart runs, then the start value is read from
// the target (so OnStart may set the value it starts from), then a speed-based tween turns its speed into
// a duration. Every update applies the eased value and runs OnUpdate; at the end the end value is set
// exactly, OnComplete runs and the tween is gone. A tween whose target node has been destroyed ends
// silently. Creating, killing and completing tweens from any callback is safe. Updating allocates
// nothing once the tweens have started.
class TweenManager final : public SceneService {
public:
    explicit TweenManager(Scene& scene);
    ~TweenManager() override;

    void RunPhase(FramePhase phase) override;

    // The manager of the scene being run (Scene::Current()), made on first use; null when no scene exists.
    static TweenManager* Current();
    // The live manager with this id, or null (its scene is gone).
    static TweenManager* Find(uint32_t managerId);
    uint32_t ManagerId() const { return _managerId; }

    // ---- creation: each tween plays from the next Tweens phase on ------------------------------------
    Tween Move(Node* node, const Vec3& target, float duration);
    Tween LocalMove(Node* node, const Vec3& target, float duration);
    // One axis of the world position (0 x, 1 y, 2 z); the other axes are left to whoever moves them.
    Tween MoveAxis(Node* node, int axis, float target, float duration);
    Tween Rotate(Node* node, const Quat& target, float duration);
    Tween LocalRotate(Node* node, const Quat& target, float duration);
    Tween Scale(Node* node, const Vec3& target, float duration);
    // Any float: the start is read through getter when the tween starts; setter gets every value.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    // A float from a fixed start.
    Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    Tween Jump(Node* node, const Vec3& target, float power, int numJumps, float duration, bool snapping);
    Tween ShakePosition(Node* node, float duration, const Vec3& strength, int vibrato, float randomness,
                        bool snapping, bool fadeOut);
    Sequence NewSequence();

    // ---- the whole scene --------------------------------------------------------------------------------
    // Kills every tween whose target is node (also inside sequences); returns how many.
    int KillTweensOf(const Node* node, bool complete = false);
    void KillAll();
    // Live tweens and sequences, nested ones included.
    size_t ActiveCount() const { return _liveCount; }

private:
    // The handles are the one way to reach a single tween: they forward here by id.
    template <typename Self> friend class TweenControls;
    friend class Sequence;

    // ---- control by id ------------------------------------------------------------------------------
    // Neither killed nor completed. Stale ids answer false and do nothing below.
    bool IsActive(TweenId id) const;
    // Active and not paused (a tween inside a sequence plays with its sequence).
    bool IsPlaying(TweenId id) const;
    // Ends the tween without completing it (no OnComplete; the target keeps its current value), or, with
    // complete, as Complete does. A tween inside a sequence is only taken out of it.
    void Kill(TweenId id, bool complete = false);
    // Jumps to the end (all loops; a tween looping forever: the end of its current loop), runs the
    // callbacks passed on the way, OnComplete, and ends. Not for a tween inside a sequence.
    void Complete(TweenId id);
    void Pause(TweenId id);
    void Play(TweenId id);
    // Seconds of one loop (or of all loops). A speed-based tween reads 0 until it starts.
    float Duration(TweenId id, bool includeLoops = false);

    // ---- settings by id -------------------------------------------------------------------------------
    void SetEase(TweenId id, Ease ease);
    void SetEase(TweenId id, std::shared_ptr<const EaseCurve> curve);
    // Before the start only; inside a sequence the delay shifts the tween along the timeline.
    void SetDelay(TweenId id, float seconds);
    // count -1 loops forever (played once inside a sequence); 0 counts as 1.
    void SetLoops(TweenId id, int count, LoopType type);
    // The duration given at creation is then a speed (units per second, degrees per second for
    // rotations) and the duration becomes distance / speed when the tween starts. Inside a sequence the
    // durations are fixed when the sequence starts, from where each tween will begin (the end of an earlier
    // tween of the same property of the same node in that sequence, else the current value).
    void SetSpeedBased(TweenId id, bool speedBased);
    void SetUpdate(TweenId id, bool unscaledTime);
    // Float tweens and sequences only: node tweens keep the node they were made for.
    void SetTarget(TweenId id, Node* target);
    void OnStart(TweenId id, std::function<void()> callback);
    void OnUpdate(TweenId id, std::function<void()> callback);
    void OnComplete(TweenId id, std::function<void()> callback);

    // ---- sequence building (before the sequence starts) ----------------------------------------------
    void Add(TweenId sequence, TweenDetail::Placement placement, float time, TweenId child);
    void AddInterval(TweenId sequence, float seconds);
    void AddCallback(TweenId sequence, TweenDetail::Placement placement, float time,
                     std::function<void()> callback);

    using Record = TweenDetail::Record;
    struct RunningEntry {
        uint32_t index;
        uint32_t generation;
    };

    // Records live in blocks that never move (callbacks may add records while one is being updated) and
    // sit side by side, so a frame walks memory in order.
    static constexpr uint32_t BlockShift = 6;
    static constexpr uint32_t BlockSize = 1u << BlockShift;
    Record& At(uint32_t index) const;
    Record* Resolve(TweenId id) const;
    bool Alive(uint32_t index, uint32_t generation) const;
    TweenId IdOf(uint32_t index) const;

    uint32_t Create(TweenDetail::Kind kind, Node* node, float duration);
    void Free(uint32_t index);
    void Clear(uint32_t index);
    void FlushPendingFree();
    void CompactRunning();

    void UpdateRoot(uint32_t index, double deltaTime);
    bool Start(uint32_t index);
    bool Goto(uint32_t index, double time, bool& arrivedAtEnd);
    bool ApplySequence(uint32_t index, double timelineTime);
    bool ResolveSequence(uint32_t index);
    void Layout(uint32_t index);
    void FinishRoot(uint32_t index);
    void CompleteRoot(uint32_t index);
    void BuildShake(Record& record);

    uint32_t _managerId;
    std::vector<std::unique_ptr<Record[]>> _blocks;
    uint32_t _recordCount = 0;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _pendingFree; // ended inside a callback; cleared once no callback runs
    std::vector<RunningEntry> _running; // top-level tweens and sequences, in creation order
    size_t _liveCount = 0;
    int _depth = 0;               // > 0 while tween code that runs callbacks is on the stack
    bool _runningChanged = false; // a top-level tween ended or went into a sequence since the last compaction
};

} // namespace Engine
