/*
 * Times the bot's step and the game's tick, and counts their heap allocations, for frames the
 * caller marks as steady. A frame runs through BeforeFrame, TickBegins and then SectionEnds, where
 * EndOfFrame closes it and stores its samples. Steady frames alternate between timing the sections
 * and timing the whole tick, so the extra clock reads stay out of the whole-frame samples.
 */
#include "apps/lumberlane/bench/frame_sampler.h"

#include "engine/core/heap_allocations.h"

namespace Lumberlane {

namespace {
// Frames beyond the room reserved are counted but not sampled: growing a sample list would allocate
// between frames and disturb the heap the frames run on.
void Keep(std::vector<double>& samples, double value) {
    if (samples.size() < samples.capacity()) {
        samples.push_back(value);
    }
}
} // namespace

FrameSampler::FrameSampler(size_t expectedFrames) {
    _game.reserve(expectedFrames);
    _race.reserve(expectedFrames);
    _bot.reserve(expectedFrames);
    for (auto& section : _sections) {
        section.reserve(expectedFrames);
    }
}

void FrameSampler::BeforeFrame(bool steady, const std::function<void()>& botStep) {
    _steady = steady;
    // Other frames still need the bot to act, but nothing about it is measured.
    if (!steady) {
        _timeSections = false;
        botStep();
        return;
    }
    _timeSections = _alternate;
    _alternate = !_alternate;
    const uint64_t allocations = Engine::HeapAllocations();
    const Clock::time_point start = Clock::now();
    botStep();
    const Clock::time_point end = Clock::now();
    _botAllocations += Engine::HeapAllocations() - allocations;
    _botUs = Microseconds(end - start);
}

void FrameSampler::TickBegins() {
    _allocationsAtTick = Engine::HeapAllocations();
    _tickStart = Clock::now();
    _sectionStart = _tickStart;
    _frameSections.fill(0.0);
}

void FrameSampler::SectionEnds(Engine::TickSection section) {
    const bool last = section == Engine::TickSection::EndOfFrame;
    if (!_timeSections && !last) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (_timeSections) {
        // Adds up, so a section reported more than once in a tick keeps its full time.
        _frameSections[static_cast<size_t>(section)] += Microseconds(now - _sectionStart);
        _sectionStart = now;
    }
    if (!last) {
        return;
    }
    // Taken before the steady check, so the very first tick counts whatever kind of frame it is.
    if (!_firstTickEnd) {
        _firstTickEnd = now;
    }
    if (!_steady) {
        return;
    }
    ++_steadyFrames;
    // Read before the samples are stored, and on both kinds of steady frame.
    _gameAllocations += Engine::HeapAllocations() - _allocationsAtTick;
    Keep(_bot, _botUs);
    if (_timeSections) {
        for (size_t i = 0; i < SectionCount; ++i) {
            Keep(_sections[i], _frameSections[i]);
        }
    } else {
        const double game = Microseconds(now - _tickStart);
        Keep(_game, game);
        Keep(_race, game + _botUs);
    }
}

} // namespace Lumberlane
