#pragma once

#include "engine/scene/tick_observer.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Lumberlane {

// Times race frames from inside the loop. Before each frame the bench hands it the bot's step and whether
// the frame is a steady race frame; installed as the scene's tick observer it times the tick. A steady
// frame's game cost is the tick alone; every other steady frame also times each section of the tick, and
// those frames give the phase breakdown only, so the extra clock reads never weigh on the frame figures.
class FrameSampler : public Engine::TickObserver {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t SectionCount = static_cast<size_t>(Engine::TickSection::Count);

    // Room for this many steady frames, so recording allocates nothing while frames are counted.
    explicit FrameSampler(size_t expectedFrames);

    void BeforeFrame(bool steady, const std::function<void()>& botStep);
    void TickBegins() override;
    void SectionEnds(Engine::TickSection section) override;

    // When the first tick seen ended.
    std::optional<Clock::time_point> FirstTickEnd() const { return _firstTickEnd; }

    // Microseconds per steady frame: the tick (frames without section timing), the tick and the bot's step
    // together (the same frames), the bot's step (every steady frame).
    const std::vector<double>& GameMicroseconds() const { return _game; }
    const std::vector<double>& RaceMicroseconds() const { return _race; }
    const std::vector<double>& BotMicroseconds() const { return _bot; }
    // Per section, microseconds of each frame with section timing.
    const std::array<std::vector<double>, SectionCount>& SectionMicroseconds() const { return _sections; }
    uint64_t SteadyFrames() const { return _steadyFrames; }
    uint64_t GameAllocations() const { return _gameAllocations; }
    uint64_t BotAllocations() const { return _botAllocations; }

private:
    static double Microseconds(Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count();
    }

    bool _steady = false;
    bool _timeSections = false;
    bool _alternate = false;
    double _botUs = 0.0;
    uint64_t _allocationsAtTick = 0;
    Clock::time_point _tickStart;
    Clock::time_point _sectionStart;
    std::array<double, SectionCount> _frameSections{};
    std::optional<Clock::time_point> _firstTickEnd;

    std::vector<double> _game;
    std::vector<double> _race;
    std::vector<double> _bot;
    std::array<std::vector<double>, SectionCount> _sections;
    uint64_t _steadyFrames = 0;
    uint64_t _gameAllocations = 0;
    uint64_t _botAllocations = 0;
};

} // namespace Lumberlane
