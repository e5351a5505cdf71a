#pragma once

#include "engine/tween/internal/tween_record.h"

namespace Engine::TweenDetail {

// Frame lengths are floats and never sum exactly (fifty frames of 0.02 s fall short of 1 s by a few
// hundred nanoseconds); a tween this close to its end counts as at its end.
inline constexpr double TimeEpsilon = 1e-5;
// A shake never has more random points than this, however long or fast.
inline constexpr int MaxShakePoints = 4096;

// Float and sequence tweens have no node of their own.
bool UsesNode(Kind kind);
// Seconds of all loops; infinite for a tween looping forever.
double FullDuration(const Record& record);
// The time Complete() jumps to: the end of all loops, or of the current loop for an endless tween.
double CompletionTime(const Record& record);
// The loop a time falls in: loop k spans (k d, (k + 1) d], so a boundary is the end of the loop before
// it (a tween completed at a boundary shows that loop's end).
int LoopOfProgress(double loops);
int LoopAt(double time, double duration);
float Ease01(const Record& record, float linear);
// Reads what a tween animates, from its target (or its getter). False when the target is gone.
bool ReadCurrent(const Record& record, Value& out);
// Turns the speed a speed-based tween was given into a duration, from where it starts.
void ResolveSpeed(Record& record, const Value& from);
// Writes a tween's value for this progress (eased, and linear for the hops of a jump). False when its
// node is gone. A float tween's setter is user code that may end the tween; the caller checks.
bool WriteValue(const Record& record, float eased, float linear);
// A duration a tween can run: non-finite and negative seconds become 0.
float SanitizedDuration(float seconds);

} // namespace Engine::TweenDetail
