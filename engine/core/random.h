#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

#include <cstdint>

namespace Engine {

// A seedable uniform random source. The generator (PCG32) and every mapping onto ranges, points and
// rotations are our own integer and IEEE float arithmetic, so one seed gives the same sequence on
// every platform and standard library.
//
// Shared() is the one global source the game draws from; other instances are independent streams
// (their draws never disturb the shared one).
class Random {
public:
    static constexpr uint32_t DefaultSeed = 12345;

    explicit Random(uint32_t seed = DefaultSeed);

    // Restarts the sequence: after Seed(n) the draws are those of a fresh Random(n).
    void Seed(uint32_t seed);
    // The seed the current sequence started from.
    uint32_t CurrentSeed() const { return _seed; }

    // The next raw 32-bit draw; every other draw is built from these.
    uint32_t NextUInt();

    // A float in [0, 1], both ends included.
    float Value() { return ToUnitFloat(NextUInt()); }
    // A float between a and b, both ends included (a reversed range works the same way: a when the
    // draw is 0, b when it is 1). One raw draw.
    float Range(float a, float b);
    // An int in [a, b): b never comes out, a comes out when a == b. A reversed range (b < a) draws in
    // (b, a]: a can come out, b cannot. Unbiased; usually one raw draw.
    int Range(int a, int b);

    // A point inside or on the unit sphere, uniformly spread.
    Vec3 InsideUnitSphere();
    // A point on the unit sphere (unit length), uniformly spread.
    Vec3 OnUnitSphere();
    // A point inside or on the unit circle, uniformly spread.
    Vec2 InsideUnitCircle();
    // A uniformly random rotation (unit quaternion).
    Quat Rotation();

    // The global source. Its seed starts at DefaultSeed and is set with Shared().Seed(n).
    static Random& Shared();

    // Maps the top 24 bits of a raw draw onto [0, 1] in steps of 1 / (2^24 - 1): 0 gives exactly 0 and
    // a draw with all top bits set gives exactly 1. Every step is exact in a float.
    static constexpr float ToUnitFloat(uint32_t draw) {
        return static_cast<float>(draw >> 8) / static_cast<float>(UnitSteps);
    }

private:
    static constexpr uint32_t UnitSteps = (1u << 24) - 1;

    // A uniform value in [0, span) for span > 0, by rejection so no value is favoured.
    uint32_t Below(uint32_t span);

    uint64_t _state = 0;
    uint64_t _increment = 0;
    uint32_t _seed = 0;
};

} // namespace Engine
