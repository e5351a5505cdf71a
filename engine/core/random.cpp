#include "engine/core/random.h"

#include <cmath>

namespace Engine {

namespace {

constexpr uint64_t PcgMultiplier = 6364136223846793005ull;
// The stream selector; any odd increment works, fixed so that a seed alone names the sequence.
constexpr uint64_t PcgIncrement = 1442695040888963407ull;

} // namespace

Random::Random(uint32_t seed) {
    Seed(seed);
}

void Random::Seed(uint32_t seed) {
    // The reference PCG32 seeding: start from 0, step, add the seed, step.
    _seed = seed;
    _increment = PcgIncrement;
    _state = 0;
    NextUInt();
    _state += seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    const uint64_t old = _state;
    _state = old * PcgMultiplier + _increment;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

float Random::Range(float a, float b) {
    const float t = Value();
    if (t <= 0.0f) {
        return a;
    }
    if (t >= 1.0f) {
        return b;
    }
    // Rounding in a + (b - a) * t can land a hair outside the range; keep every draw inside it.
    const float value = a + (b - a) * t;
    return Mathf::Clamp(value, Mathf::Min(a, b), Mathf::Max(a, b));
}

int Random::Range(int a, int b) {
    if (a == b) {
        return a;
    }
    // Spans are computed in 64 bits: INT_MIN..INT_MAX is 2^32 - 1 wide and still fits in uint32_t.
    if (a < b) {
        const auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
        return static_cast<int>(static_cast<int64_t>(a) + Below(span));
    }
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(a) - b);
    return static_cast<int>(static_cast<int64_t>(a) - Below(span));
}

uint32_t Random::Below(uint32_t span) {
    // Draws below the threshold would make the low remainders more likely; 2^32 mod span of them exist.
    const uint32_t threshold = (0u - span) % span;
    for (;;) {
        const uint32_t draw = NextUInt();
        if (draw >= threshold) {
            return draw % span;
        }
    }
}

// The point draws use rejection instead of angles: sin and cos are not guaranteed to round the same
// way on every platform, while + * and sqrt are.
Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        const float sqrLength = p.SqrMagnitude();
        // Points very near the centre have a poorly defined direction after rounding.
        if (sqrLength <= 1.0f && sqrLength > 1e-4f) {
            return p / std::sqrt(sqrLength);
        }
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Quat Random::Rotation() {
    // A point uniform in the 4D ball, pushed onto its surface, is a uniform rotation.
    for (;;) {
        const Quat q{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        const float sqrLength = Quat::Dot(q, q);
        if (sqrLength <= 1.0f && sqrLength > 1e-4f) {
            const float length = std::sqrt(sqrLength);
            return {q.x / length, q.y / length, q.z / length, q.w / length};
        }
    }
}

Random& Random::Shared() {
    static Random shared(DefaultSeed);
    return shared;
}

} // namespace Engine
