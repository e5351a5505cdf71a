#pragma once

#include "engine/core/name_hash.h"

#include <cstdint>
#include <string_view>

namespace Engine {

// What an animator tells about a state it plays on a layer. length is the seconds one pass takes at the
// state's own speed (clip length / (speed x speed multiplier); the clip length when that speed is 0);
// normalizedTime counts passes, so it goes past 1 (a looping state at 2.25 is a quarter into its third
// loop; one that does not loop holds its last pose past 1). An empty record (hashes 0) stands for "no
// state" (no next state outside a blend, a layer that does not exist).
struct AnimatorStateInfo {
    int32_t fullPathHash = 0;
    int32_t shortNameHash = 0;
    float length = 0.0f;
    float normalizedTime = 0.0f;
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    // True for the state's short name or its full path ("Layer.State").
    bool IsName(std::string_view name) const {
        const int32_t hash = HashName(name);
        return hash == shortNameHash || hash == fullPathHash;
    }
    bool IsValid() const { return fullPathHash != 0 || shortNameHash != 0; }
};

} // namespace Engine
