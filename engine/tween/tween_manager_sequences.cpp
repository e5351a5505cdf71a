/*
 * Builds, lays out and plays sequences: records whose items are child tweens, intervals and
 * callbacks on one timeline. The adding methods append items while the sequence has not started.
 * ResolveSequence then settles the speed-based children and calls Layout, which gives each item
 * its position, and ApplySequence moves the timeline to a new time and passes each child its local
 * time through Goto. Items name their child by index and generation, so a child that has ended is
 * skipped. Getters, callbacks and completion handlers may end the sequence itself, so
 * ResolveSequence and ApplySequence test its generation afterwards and return false once it is
 * gone.
 */
#include "engine/tween/tween_manager.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/tween/internal/record_access.h"
#include "engine/tween/internal/tween_values.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Engine {

using TweenDetail::FullDuration;
using TweenDetail::ItemType;
using TweenDetail::Kind;
using TweenDetail::NoParent;
using TweenDetail::Placement;
using TweenDetail::ReadCurrent;
using TweenDetail::ResolveSpeed;
using TweenDetail::SanitizedDuration;
using TweenDetail::SequenceItem;
using TweenDetail::UsesNode;

// ---- sequences ---------------------------------------------------------------------------------------

bool TweenManager::ResolveSequence(uint32_t index) {
    Record* sequence = &At(index);
    const uint32_t generation = sequence->generation;
    for (size_t i = 0; i < sequence->items.size(); ++i) {
        const SequenceItem item = sequence->items[i]; // copy: a getter below may run user code
        if (item.type != ItemType::Tween || !Alive(item.index, item.generation)) {
            continue;
        }
        Record& child = At(item.index);
        if (child.kind == Kind::Sequence) {
            // Nested sequences are resolved depth first, so their lengths are known when Layout
            // runs on this one. A false result also stops this pass before its Layout.
            if (!ResolveSequence(item.index)) {
                return false;
            }
            continue;
        }
        if (!child.speedBased) {
            continue;
        }
        // The child will begin where an earlier tween of the same property of the same node leaves
        // it; otherwise from the value now.
        TweenDetail::Value from;
        bool found = false;
        if (UsesNode(child.kind)) {
            // Searches backward, so the nearest earlier match wins. With a move to 10 followed by
            // a speed-based move of the same node and axis to 4, the second is measured from 10,
            // not from where the node stands now.
            for (size_t k = i; k-- > 0;) {
                const SequenceItem& earlier = sequence->items[k];
                if (earlier.type != ItemType::Tween || !Alive(earlier.index, earlier.generation)) {
                    continue;
                }
                const Record& other = At(earlier.index);
                if (other.kind == child.kind && other.axis == child.axis && other.target.IsSet() &&
                    other.target.Slot().index == child.target.Slot().index &&
                    other.target.Slot().generation == child.target.Slot().generation) {
                    from = other.to;
                    found = true;
                    break;
                }
            }
        }
        if (!found && !ReadCurrent(child, from)) {
            Free(item.index); // target gone
            continue;
        }
        // Reading the current value may have ended this sequence, so this must be tested before
        // the loop touches its items again.
        if (!Alive(index, generation)) {
            return false;
        }
        if (Alive(item.index, item.generation)) {
            ResolveSpeed(At(item.index), from);
        }
    }
    Layout(index);
    return true;
}

// Places the items in one pass, where end is the furthest finish so far and lastStart is the start
// of the item before. Append a 2 s tween, join a 3 s one, append a 1 s one: they start at 0, 0 and
// 3, and the duration is 4. Callbacks and ended tweens have length 0 but still move lastStart, so
// an item joined after a callback starts at the callback's time.
void TweenManager::Layout(uint32_t index) {
    Record& sequence = At(index);
    double end = 0.0;
    double lastStart = 0.0;
    for (SequenceItem& item : sequence.items) {
        double length = 0.0;
        if (item.type == ItemType::Interval) {
            length = item.interval;
        } else if (item.type == ItemType::Tween && Alive(item.index, item.generation)) {
            Record& child = At(item.index);
            // FullDuration reads the child's own duration, so a nested sequence has to be laid out
            // before its length is taken.
            if (child.kind == Kind::Sequence && !child.started) {
                Layout(item.index);
            }
            // An endless child would leave no finite end to place the next item after, so it plays
            // once.
            if (child.loops < 0) {
                child.loops = 1;
            }
            // An unresolved speed-based child holds a speed, not a duration: it counts as 0 until then.
            length = child.delay + (child.speedBased ? 0.0 : FullDuration(child));
        }
        double position = end;
        if (item.placement == Placement::Join) {
            position = lastStart;
        } else if (item.placement == Placement::Insert) {
            // A negative insert time is pulled up to the start of the timeline.
            position = std::max(0.0, static_cast<double>(item.insertTime));
        }
        item.position = position;
        lastStart = position;
        end = std::max(end, position + length);
    }
    sequence.duration = static_cast<float>(end);
    sequence.timelineEnd = end;
}

// Moves the timeline to the given time, in either direction, and returns false if user code ended
// the sequence on the way. After false the caller must not use the record again.
bool TweenManager::ApplySequence(uint32_t index, double timelineTime) {
    Record* sequence = &At(index);
    const uint32_t generation = sequence->generation;
    const double previous = sequence->sequenceTime;
    sequence->sequenceTime = timelineTime;
    const bool forward = timelineTime >= previous;
    // Forward in timeline order of insertion; backward in reverse, so earlier tweens of a property win.
    const size_t count = sequence->items.size();
    for (size_t k = 0; k < count; ++k) {
        const size_t i = forward ? k : count - 1 - k;
        const SequenceItem& item = sequence->items[i];
        switch (item.type) {
        case ItemType::Interval:
            break;
        case ItemType::Callback:
            // The window excludes the previous time and includes the new one, so a callback at 2.0
            // fires on the step from 1.9 to 2.0 and not again on the step from 2.0 to 2.1. Moving
            // backward fires no callbacks.
            if (forward && previous < item.position && item.position <= timelineTime && item.callback) {
                item.callback();
                if (!Alive(index, generation)) {
                    return false;
                }
            }
            break;
        case ItemType::Tween: {
            if (!Alive(item.index, item.generation)) {
                break;
            }
            Record& child = At(item.index);
            if (child.target.IsSet() && !child.target) {
                Free(item.index); // its node was destroyed: it leaves the sequence silently
                break;
            }
            // Time on the child's own clock: at timeline time 4, a child placed at 3 with a delay
            // of 0.5 is at 0.5.
            double local = timelineTime - item.position - child.delay;
            // Only a child that has not started is skipped here. One that has started goes on to
            // the clamp, so rewinding past its start brings it back to 0.
            if (!child.started && local < 0.0) {
                break; // not reached yet
            }
            // A step that jumps past the end still lands exactly on it: local time 5 in a 2 s
            // child becomes 2.
            local = std::clamp(local, 0.0, FullDuration(child));
            if (child.started && local == child.position) {
                break; // unchanged (done, or not yet moving)
            }
            bool arrived = false;
            const bool childAlive = Goto(item.index, local, arrived);
            // The sequence is tested before the child, because ending the sequence must stop the
            // loop even if the child lives on.
            if (!Alive(index, generation)) {
                return false;
            }
            if (childAlive && arrived && forward && child.onComplete) {
                child.onComplete();
                if (!Alive(index, generation)) {
                    return false;
                }
            }
            break;
        }
        }
    }
    return true;
}

// ---- sequence building -------------------------------------------------------------------------------

namespace {
const char* PlacementName(Placement placement) {
    switch (placement) {
    case Placement::Append:
        return "Append";
    case Placement::Join:
        return "Join";
    case Placement::Insert:
        return "Insert";
    }
    return "Add";
}
} // namespace

// Every check that can refuse the call comes before the first write here, so a refused tween keeps
// its loops and parent as they were.
void TweenManager::Add(TweenId sequenceId, Placement placement, float time, TweenId childId) {
    const std::string what = std::string("Sequence.") + PlacementName(placement);
    Record* sequence = Resolve(sequenceId);
    if (!sequence || sequence->kind != Kind::Sequence) {
        Log::Warning(what + ": the sequence is not active");
        return;
    }
    if (sequence->started) {
        Log::Error(what + ": the sequence has already started; nothing is added");
        return;
    }
    Record* child = Resolve(childId);
    if (!child) {
        Log::Warning(what + ": the tween is not active (ended, or from another scene); nothing is added");
        return;
    }
    if (child->parent != NoParent) {
        Log::Error(what + ": the tween is already in a sequence");
        return;
    }
    if (child->started) {
        Log::Error(what + ": the tween has already started playing on its own");
        return;
    }
    if (child->unscaled && !sequence->unscaled) {
        Log::Warning(what +
                     ": the tween's SetUpdate has no effect inside a sequence; set it on the sequence");
    }
    // Walks from the sequence up to its outermost parent. If S is inside T, adding T to S meets T
    // on the way and is refused; such a cycle would make ResolveSequence and Layout recurse
    // without end.
    for (uint32_t ancestor = sequenceId.index;; ancestor = At(ancestor).parent) {
        if (ancestor == childId.index) {
            Log::Error(what + ": a sequence cannot contain itself");
            return;
        }
        if (At(ancestor).parent == NoParent) {
            break;
        }
    }
    if (child->loops < 0) {
        Log::Warning(what + ": a tween inside a sequence cannot loop forever; it plays once");
        child->loops = 1;
    }
    child->parent = sequenceId.index;
    _runningChanged = true; // it leaves the top-level list
    SequenceItem item;
    item.type = ItemType::Tween;
    item.placement = placement;
    item.insertTime = time;
    item.index = childId.index;
    item.generation = childId.generation;
    sequence->items.push_back(std::move(item));
}

// Layout counts the seconds as this item's length; the placement stays at the SequenceItem
// default.
void TweenManager::AddInterval(TweenId sequenceId, float seconds) {
    Record* sequence = Resolve(sequenceId);
    if (!sequence || sequence->kind != Kind::Sequence || sequence->started) {
        Log::Warning("Sequence.AppendInterval: the sequence is not active or has started");
        return;
    }
    SequenceItem item;
    item.type = ItemType::Interval;
    item.interval = SanitizedDuration(seconds);
    sequence->items.push_back(std::move(item));
}

// A callback takes no time on the timeline. An empty one is accepted and later skipped by
// ApplySequence.
void TweenManager::AddCallback(TweenId sequenceId, Placement placement, float time,
                               std::function<void()> callback) {
    Record* sequence = Resolve(sequenceId);
    if (!sequence || sequence->kind != Kind::Sequence || sequence->started) {
        Log::Warning("Sequence.AppendCallback: the sequence is not active or has started");
        return;
    }
    SequenceItem item;
    item.type = ItemType::Callback;
    item.placement = placement;
    item.insertTime = time;
    item.callback = std::move(callback);
    sequence->items.push_back(std::move(item));
}

} // namespace Engine
