/*
 * Turns measured samples and load times into the benchmark's two outputs, an aligned text report
 * and JSON. SpreadOf reduces raw samples to a median and a 99th percentile, and the formatters
 * only read figures already gathered. Text and JSON share the section order and the ratio rule,
 * but the JSON rounds its values while the text relies on printf precision. No state is kept
 * between calls.
 */
#include "apps/lumberlane/bench/bench_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace Lumberlane {

namespace {

using Json = nlohmann::ordered_json;

// Human names of the sections, in their order.
constexpr std::array<const char*, TickSectionCount> kSectionNames = {
    "fixed steps and physics", "updates and routines", "tweens",      "navigation", "animators",
    "late updates and camera", "UI layout and events", "end of frame"};
// Indexed by the numeric value of TickSection, as are the names above, so both lists must follow
// the enum's order. A section added to the enum without a string here would leave a null pointer
// at the end.
constexpr std::array<const char*, TickSectionCount> kSectionKeys = {
    "fixed_steps_and_physics", "updates_and_routines", "tweens",      "navigation", "animators",
    "late_updates_and_camera", "ui_layout_and_events", "end_of_frame"};

// Adds one printf-style piece to the report. The buffer bounds each call to 511 characters and
// vsnprintf cuts off the rest, so a long report is built from many calls.
void Append(std::string& out, const char* format, ...) {
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    out += line;
}

// Growth as a factor: 40 before and 50 after give 1.25. A base of zero yields 0 instead of a
// division by zero, so 0.00x can also mean there was nothing to compare with.
double Ratio(double after, double before) {
    return before > 0.0 ? after / before : 0.0;
}

// Rounds by scaling up and back: 12.34567 with 3 digits becomes 12345.67, then 12346, then 12.346.
double Rounded(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

// A braced list of pairs that each start with a string becomes a JSON object, and the ordered type
// keeps the keys as written here.
Json SpreadJson(const Spread& spread) {
    return Json{{"median", Rounded(spread.median, 3)}, {"p99", Rounded(spread.p99, 3)}};
}

Json PhasesJson(const FrameFigures& frames) {
    Json phases = Json::object();
    for (size_t i = 0; i < TickSectionCount; ++i) {
        phases[kSectionKeys[i]] = Rounded(frames.sectionMedians[i], 3);
    }
    return phases;
}

Json LoadJson(const LevelLoad& load) {
    return Json{{"level", load.number},
                {"name", load.name},
                {"trees", load.trees},
                {"copy_ms", Rounded(load.copyMs, 3)},
                {"navmesh_ms", Rounded(load.navMeshMs, 3)},
                {"first_load_ms", Rounded(load.firstLoadMs, 3)},
                {"load_again_ms", Rounded(load.loadMs, 3)}};
}

void AppendFrames(std::string& out, const FrameFigures& f) {
    Append(out, "  race frame (game + bot)  median %7.2f us   p99 %7.2f us\n", f.race.median, f.race.p99);
    Append(out, "  game frame               median %7.2f us   p99 %7.2f us\n", f.game.median, f.game.p99);
    Append(out, "  bot's look               median %7.2f us   p99 %7.2f us\n", f.bot.median, f.bot.p99);
    Append(out, "  heap allocations per steady race frame: %.4f (game %.4f, bot %.4f)\n",
           f.allocationsPerFrame, f.gameAllocationsPerFrame, f.botAllocationsPerFrame);
    // The sum of medians is a guide, not the median of the whole frame: each section's median may
    // come from a different frame, so the sum need not match the game frame line above.
    double sum = 0.0;
    for (double median : f.sectionMedians) {
        sum += median;
    }
    Append(out, "  the game's frame by phase (median us, sum %.2f):\n", sum);
    for (size_t i = 0; i < TickSectionCount; ++i) {
        Append(out, "    %-26s %7.2f\n", kSectionNames[i], f.sectionMedians[i]);
    }
}

} // namespace

// Takes the samples by value because it sorts them, leaving the caller's order alone. The result
// is always a sample that was measured, never an average of two neighbours.
Spread SpreadOf(std::vector<double> samples) {
    if (samples.empty()) {
        return {};
    }
    std::sort(samples.begin(), samples.end());
    // Nearest rank, counted from one and then shifted to an index. With 10 samples the median is
    // ceil(5) - 1 = 4, the fifth smallest, and p99 is ceil(9.9) - 1 = 9, the largest. As the list
    // is not empty and the share is above zero, ceil gives at least 1 and the subtraction cannot
    // wrap.
    const auto rank = [&](double share) {
        const auto index = static_cast<size_t>(std::ceil(share * static_cast<double>(samples.size()))) - 1;
        return samples[std::min(index, samples.size() - 1)];
    };
    return {rank(0.5), rank(0.99)};
}

const char* SectionKey(Engine::TickSection section) {
    return kSectionKeys[static_cast<size_t>(section)];
}

// Returns a pointer into the caller's vector, valid only while that vector is alive and not
// reallocated, or null when there are no loads. On a tie the earlier level wins.
const LevelLoad* SlowestLoad(const std::vector<LevelLoad>& loads) {
    const auto slowest =
        std::max_element(loads.begin(), loads.end(), [](const LevelLoad& a, const LevelLoad& b) {
            return a.firstLoadMs < b.firstLoadMs;
        });
    return slowest != loads.end() ? &*slowest : nullptr;
}

std::string FormatFigures(const BenchFigures& figures) {
    std::string out;
    const FrameFigures& f = figures.frames;
    Append(out,
           "bench: %d races measured frame by frame (%d won by the player, %ld hits, %ld perfect), %llu "
           "steady race frames\n",
           f.races, f.playerWins, f.playerHits, f.perfectHits,
           static_cast<unsigned long long>(f.steadyFrames));
    AppendFrames(out, f);
    for (const LevelLoad& load : figures.loads) {
        Append(
            out,
            "  level %d load (%s, %zu trees): first %.2f ms, again %.2f ms (of it copy %.2f ms, navigation "
            "mesh %.2f ms)\n",
            load.number, load.name.c_str(), load.trees, load.firstLoadMs, load.loadMs, load.copyMs,
            load.navMeshMs);
    }
    Append(out, "  start-up to the end of the first frame: %.1f ms\n", figures.startupMs);
    Append(out, "  peak memory (RSS): %.1f MB\n", figures.peakRssMb);
    Append(out, "  whole races: %.0f times real time (%d races, %.0f s of play in %.3f s)\n",
           figures.realtimeFactor, figures.realtimeRaces, figures.realtimeSecondsPlayed,
           figures.realtimeWallSeconds);
    // The average converts milliseconds to microseconds per frame: 12 ms over 600 frames prints
    // 20.00 us. A state without frames prints 0 instead of dividing by zero.
    for (const StateTime& state : figures.realtimeStates) {
        Append(out, "    %-22s %8.2f ms in %6llu frames (%6.2f us each, longest %.2f ms)\n",
               state.state.c_str(), state.ms, static_cast<unsigned long long>(state.frames),
               state.frames > 0 ? 1000.0 * state.ms / static_cast<double>(state.frames) : 0.0,
               state.longestFrameMs);
    }
    return out;
}

std::string FormatGrowth(const GrowthFigures& g) {
    std::string out;
    Append(out, "bench: level %d (%s) as shipped and %d times as long, one race each\n", g.shippedLoad.number,
           g.shippedLoad.name.c_str(), g.scale);
    Append(out, "  %-26s %10s %10s %7s\n", "", "shipped", "longer", "growth");
    // The widths match the header line above: the growth column is 7 wide there, and here 6 for
    // the number plus the x.
    const auto row = [&](const char* name, double before, double after) {
        Append(out, "  %-26s %10.2f %10.2f %6.2fx\n", name, before, after, Ratio(after, before));
    };
    row("race frame median us", g.shipped.race.median, g.longer.race.median);
    row("game frame median us", g.shipped.game.median, g.longer.game.median);
    row("game frame p99 us", g.shipped.game.p99, g.longer.game.p99);
    row("bot's look median us", g.shipped.bot.median, g.longer.bot.median);
    for (size_t i = 0; i < TickSectionCount; ++i) {
        row(kSectionNames[i], g.shipped.sectionMedians[i], g.longer.sectionMedians[i]);
    }
    row("allocations per frame", g.shipped.allocationsPerFrame, g.longer.allocationsPerFrame);
    row("trees", static_cast<double>(g.shippedLoad.trees), static_cast<double>(g.longerLoad.trees));
    row("level copy ms", g.shippedLoad.copyMs, g.longerLoad.copyMs);
    row("navigation mesh ms", g.shippedLoad.navMeshMs, g.longerLoad.navMeshMs);
    row("level first load ms", g.shippedLoad.firstLoadMs, g.longerLoad.firstLoadMs);
    row("level load again ms", g.shippedLoad.loadMs, g.longerLoad.loadMs);
    return out;
}

Json FiguresJson(const BenchFigures& figures) {
    const FrameFigures& f = figures.frames;
    // Null when no level was loaded, in which case both headline load figures below are written as
    // 0. Otherwise both come from this one level, even if another level takes longer to load
    // again.
    const LevelLoad* slowest = SlowestLoad(figures.loads);
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    Json loads = Json::array();
    for (const LevelLoad& load : figures.loads) {
        loads.push_back(LoadJson(load));
    }
    Json states = Json::array();
    for (const StateTime& state : figures.realtimeStates) {
        states.push_back(Json{{"state", state.state},
                              {"frames", state.frames},
                              {"ms", Rounded(state.ms, 3)},
                              {"longest_frame_ms", Rounded(state.longestFrameMs, 3)}});
    }
    return Json{{"game_frame_us", SpreadJson(f.game)},
                {"race_frame_us", SpreadJson(f.race)},
                {"bot_frame_us", SpreadJson(f.bot)},
                {"allocs_per_frame", Rounded(f.allocationsPerFrame, 6)},
                {"game_allocs_per_frame", Rounded(f.gameAllocationsPerFrame, 6)},
                {"bot_allocs_per_frame", Rounded(f.botAllocationsPerFrame, 6)},
                {"phases_us", PhasesJson(f)},
                {"level_load_ms", Rounded(slowest ? slowest->firstLoadMs : 0.0, 3)},
                {"level_load_again_ms", Rounded(slowest ? slowest->loadMs : 0.0, 3)},
                {"level_loads", loads},
                {"startup_ms", Rounded(figures.startupMs, 3)},
                {"peak_rss_mb", Rounded(figures.peakRssMb, 2)},
                {"realtime_factor", Rounded(figures.realtimeFactor, 1)},
                {"realtime_states", states},
                {"races", f.races},
                {"steady_frames", f.steadyFrames},
                {"player_hits", f.playerHits},
                {"perfect_hits", f.perfectHits}};
}

// Both growth factors are computed from the unrounded values and rounded last, so they can differ
// slightly from a ratio worked out from the printed figures. The frame growth compares medians of
// the game's own frame, without the bot's look.
Json GrowthJson(const GrowthFigures& g) {
    Json phases = Json::object();
    for (size_t i = 0; i < TickSectionCount; ++i) {
        phases[kSectionKeys[i]] = Json{{"shipped", Rounded(g.shipped.sectionMedians[i], 3)},
                                       {"longer", Rounded(g.longer.sectionMedians[i], 3)}};
    }
    return Json{
        {"scale", g.scale},
        {"game_frame_us",
         Json{{"shipped", SpreadJson(g.shipped.game)}, {"longer", SpreadJson(g.longer.game)}}},
        {"race_frame_us",
         Json{{"shipped", SpreadJson(g.shipped.race)}, {"longer", SpreadJson(g.longer.race)}}},
        {"frame_growth", Rounded(Ratio(g.longer.game.median, g.shipped.game.median), 3)},
        {"phases_us", phases},
        {"level_load", Json{{"shipped", LoadJson(g.shippedLoad)}, {"longer", LoadJson(g.longerLoad)}}},
        {"load_growth", Rounded(Ratio(g.longerLoad.firstLoadMs, g.shippedLoad.firstLoadMs), 3)}};
}

} // namespace Lumberlane
