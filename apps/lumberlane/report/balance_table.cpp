/*
 * Turns race records into balance figures and presents them as CSV, a Markdown page and an SVG
 * chart. Tabulate folds the records into one row per level and skill, and the rest works from
 * those rows. CheckTargets compares the rows with the design targets, and BalanceMarkdown lists
 * its verdicts under the table. Several functions go through levels in the order the rows first
 * mention them, so they rely on Tabulate's sorting by level number.
 */
#include "apps/lumberlane/report/balance_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

namespace Lumberlane {

namespace {

// Weakest to strongest. The position is the skill's rank, which orders the table and picks the
// chart's colour and legend slot.
constexpr const char* Ladder[] = {"idle", "weak", "median", "skilled"};

int SkillRank(const std::string& skill) {
    for (int i = 0; i < 4; ++i) {
        if (skill == Ladder[i]) {
            return i;
        }
    }
    // Skills outside the ladder rank after all of it; the chart has a fifth colour for them.
    return 4;
}

// The median bot's target band of win rates for a difficulty.
std::pair<double, double> MedianBand(const std::string& difficulty) {
    if (difficulty == "Easy") {
        return {0.70, 0.90};
    }
    if (difficulty == "Normal") {
        return {0.50, 0.80};
    }
    // Any difficulty other than the two above gets the hardest band, including one that is
    // misspelt or new.
    return {0.30, 0.60};
}

// Limits for CheckTargets, both ends included. The texts of the checks spell out the same numbers
// by hand (\"25-60 s\", \"20-50%\"), so a change here needs one there too.
constexpr double MinRaceSeconds = 25.0;
constexpr double MaxRaceSeconds = 60.0;
constexpr double MinPerfectShare = 0.20;
constexpr double MaxPerfectShare = 0.50;

std::string Fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Percent(double share) {
    return Fixed(share * 100.0, 0) + "%";
}

// For differences between two shares: 0.45 against a floor of 0.50 is \"5 points\" off, which a
// percent sign would make look like a relative change.
std::string Points(double share) {
    return Fixed(share * 100.0, 0) + " points";
}

// For text placed between SVG tags, where a bare < or & in a level's name would break the markup.
// Quotes pass through, so it does not suit attribute values.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Null when the level was not played at that skill, which callers must expect because a sweep may
// cover only some skills.
const BalanceRow* Find(const std::vector<BalanceRow>& rows, int level, const std::string& skill) {
    for (const BalanceRow& row : rows) {
        if (row.levelNumber == level && row.skill == skill) {
            return &row;
        }
    }
    return nullptr;
}

// Each level number once, in order of first appearance; with rows from Tabulate that is ascending.
std::vector<int> Levels(const std::vector<BalanceRow>& rows) {
    std::vector<int> levels;
    for (const BalanceRow& row : rows) {
        if (std::find(levels.begin(), levels.end(), row.levelNumber) == levels.end()) {
            levels.push_back(row.levelNumber);
        }
    }
    return levels;
}

} // namespace

// The range of true win rates that the sample supports. Unlike a plain margin around wins / races,
// it keeps a width at the extremes: 0 wins of 10 gives 0 to about 0.28, and 8 of 10 gives about
// 0.49 to 0.94. With no races nothing is known, so the range is everything from 0 to 1, which also
// avoids dividing by zero.
std::pair<double, double> WilsonInterval(int wins, int races) {
    if (races <= 0) {
        return {0.0, 1.0};
    }
    // The normal distribution's quantile for a two-sided 95% interval, the level named in the
    // Markdown page.
    constexpr double z = 1.959963984540054;
    const double n = races;
    const double p = wins / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    // Rounding can push an end slightly past 0 or 1 when all races are lost or won.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// The nearest-rank percentile, so the result is a value that occurred and not a blend of two. For
// 10 values a share of 0.5 picks the 5th smallest and 0.9 the 9th. The rank is held between 1 and
// the count, so a share of 0 gives the smallest value; an empty list gives 0.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(share * static_cast<double>(values.size()));
    const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
    return values[index];
}

// Works in two passes: the first sums each record into its group, the second derives rates and
// percentiles, which need the group complete. The rows come out by level number, then skill rank.
std::vector<BalanceRow> Tabulate(const std::vector<RaceRecord>& records) {
    struct Group {
        BalanceRow row;
        std::vector<double> times;
        long hits = 0;
        long perfect = 0;
        std::map<std::string, int> orders;
    };
    std::map<std::pair<int, std::string>, Group> groups;
    for (const RaceRecord& record : records) {
        Group& group = groups[{record.level, record.skill}];
        BalanceRow& row = group.row;
        // Keeps the file's name without folder or extension: \"places/forest.json\" becomes
        // \"forest\". These descriptive fields are rewritten by each record, so the last one in a
        // group decides them.
        row.location = std::filesystem::path(record.location).stem().string();
        row.level = record.levelName;
        row.levelNumber = record.level;
        row.difficulty = record.difficulty;
        row.skill = record.skill;
        ++row.races;
        row.wins += record.victory ? 1 : 0;
        group.times.push_back(record.raceTime);
        group.hits += record.playerHits;
        group.perfect += record.perfectHits;
        // Sorted on a copy, since the records are read-only here. The stable sort leaves racers
        // with equal places in their recorded order, so the same result gives the same text.
        std::vector<RaceReport::Racer> byPlace = record.racers;
        std::stable_sort(
            byPlace.begin(), byPlace.end(),
            [](const RaceReport::Racer& a, const RaceReport::Racer& b) { return a.place < b.place; });
        std::string order;
        for (const RaceReport::Racer& racer : byPlace) {
            // Builds a key such as \"Ann > Bo > Cy\", by which identical finishes are counted.
            order += (order.empty() ? "" : " > ") + racer.name;
        }
        ++group.orders[order];
    }
    std::vector<BalanceRow> rows;
    for (auto& [key, group] : groups) {
        BalanceRow row = group.row;
        row.winRate = row.races > 0 ? static_cast<double>(row.wins) / row.races : 0.0;
        std::tie(row.winRateLow, row.winRateHigh) = WilsonInterval(row.wins, row.races);
        // Taken over all races of the group, lost ones included.
        row.medianSeconds = Percentile(group.times, 0.5);
        row.p90Seconds = Percentile(group.times, 0.9);
        // Pooled over every hit in the group, so long races weigh more: 1 perfect of 1 hit and 0
        // of 9 make 0.1, not the 0.5 that averaging the two races would give. No hits count as 0.
        row.perfectShare =
            group.hits > 0 ? static_cast<double>(group.perfect) / static_cast<double>(group.hits) : 0.0;
        int best = 0;
        for (const auto& [order, count] : group.orders) {
            // Strictly greater, so among equally frequent orders the first in the map's
            // alphabetical order wins and the output stays the same from run to run.
            if (count > best) {
                best = count;
                row.commonOrder = order;
            }
        }
        row.commonOrderShare = row.races > 0 ? static_cast<double>(best) / row.races : 0.0;
        rows.push_back(std::move(row));
    }
    // The map already sorts by level, but its skills are alphabetical (idle, median, skilled,
    // weak); this puts them in ladder order.
    std::stable_sort(rows.begin(), rows.end(), [](const BalanceRow& a, const BalanceRow& b) {
        if (a.levelNumber != b.levelNumber) {
            return a.levelNumber < b.levelNumber;
        }
        if (SkillRank(a.skill) != SkillRank(b.skill)) {
            return SkillRank(a.skill) < SkillRank(b.skill);
        }
        // Reached with different names only for skills off the ladder, which share one rank.
        return a.skill < b.skill;
    });
    return rows;
}

// Each check carries its wording, whether it was met, and the figure behind it, with the size of a
// miss where there is one. A check is added only when the rows it needs are present, so the number
// of checks varies with the skills played.
std::vector<TargetCheck> CheckTargets(const std::vector<BalanceRow>& rows) {
    std::vector<TargetCheck> checks;
    std::string lastLocation;
    // A win rate cannot exceed 1, so 2.0 marks that there is no earlier level to compare with.
    double lastMedianRate = 2.0;
    for (const int level : Levels(rows)) {
        const BalanceRow* median = Find(rows, level, "median");
        const BalanceRow* skilled = Find(rows, level, "skilled");
        const BalanceRow* idle = Find(rows, level, "idle");
        // Only used to name the level, so any row will do. A level played by none of these three
        // skills has nothing to check and is passed over.
        const BalanceRow* any = median ? median : skilled ? skilled : idle;
        if (any == nullptr) {
            continue;
        }
        const std::string name = any->location + " " + any->level;
        if (median != nullptr) {
            const auto [low, high] = MedianBand(median->difficulty);
            const double rate = median->winRate;
            // Stays exactly 0.0 inside the band, because it is then assigned and not computed,
            // which makes the comparison with 0.0 below sound. A Normal level at 0.45 misses its
            // floor of 0.50 by 0.05 and reads \"45%, off by 5 points\".
            const double miss = rate < low ? low - rate : rate > high ? rate - high : 0.0;
            checks.push_back({name + ": median win rate in " + Percent(low) + "-" + Percent(high) + " (" +
                                  median->difficulty + ")",
                              miss == 0.0, Percent(rate) + (miss > 0.0 ? ", off by " + Points(miss) : "")});
            // Difficulty is expected to rise within a location but may drop again at the start of
            // the next, so the comparison begins afresh there.
            if (median->location != lastLocation) {
                lastLocation = median->location;
                lastMedianRate = 2.0;
            }
            // Skipped for a location's first level. An equal rate passes: 60% after 60% is met,
            // 65% after 60% is reported as up by 5 points.
            if (lastMedianRate <= 1.0) {
                checks.push_back(
                    {name + ": median win rate no higher than the location's level before",
                     rate <= lastMedianRate,
                     Percent(rate) + " after " + Percent(lastMedianRate) +
                         (rate > lastMedianRate ? ", up by " + Points(rate - lastMedianRate) : "")});
            }
            // Updated only where there is a median row, so a level without one is stepped over and
            // the next is compared with the last that had one.
            lastMedianRate = rate;
            const double t = median->medianSeconds;
            const double timeMiss = t < MinRaceSeconds   ? MinRaceSeconds - t
                                    : t > MaxRaceSeconds ? t - MaxRaceSeconds
                                                         : 0.0;
            checks.push_back(
                {name + ": median bot's race time 25-60 s", timeMiss == 0.0,
                 Fixed(t, 1) + " s" + (timeMiss > 0.0 ? ", off by " + Fixed(timeMiss, 1) + " s" : "")});
        }
        if (skilled != nullptr) {
            const double share = skilled->perfectShare;
            const double miss = share < MinPerfectShare   ? MinPerfectShare - share
                                : share > MaxPerfectShare ? share - MaxPerfectShare
                                                          : 0.0;
            checks.push_back({name + ": skilled perfect-hit share 20-50%", miss == 0.0,
                              Percent(share) + (miss > 0.0 ? ", off by " + Points(miss) : "")});
            // Exactly half the races is not enough.
            checks.push_back(
                {name + ": skilled bot wins most races", skilled->winRate > 0.5, Percent(skilled->winRate)});
            if (median != nullptr) {
                checks.push_back({name + ": skilled wins more often than median",
                                  skilled->winRate > median->winRate,
                                  Percent(skilled->winRate) + " vs " + Percent(median->winRate)});
            }
        }
        if (idle != nullptr) {
            checks.push_back({name + ": idle bot never wins", idle->wins == 0,
                              std::to_string(idle->wins) + " of " + std::to_string(idle->races)});
        }
    }
    return checks;
}

// Shares are written as fractions from 0 to 1 with four decimals, not as the page's rounded
// percentages, so other tools can calculate with them. The fields below must keep the order of the
// header.
std::string BalanceCsv(const std::vector<BalanceRow>& rows) {
    std::ostringstream out;
    out << "location,level,difficulty,skill,races,wins,win_rate,win_rate_low,win_rate_high,median_time_s,p90_"
           "time_s,"
           "perfect_share,common_finish_order,common_finish_order_share\n";
    for (const BalanceRow& row : rows) {
        out << row.location << ',' << row.level << ',' << row.difficulty << ',' << row.skill << ','
            << row.races << ',' << row.wins << ',' << Fixed(row.winRate, 4) << ',' << Fixed(row.winRateLow, 4)
            << ',' << Fixed(row.winRateHigh, 4) << ',' << Fixed(row.medianSeconds, 2) << ','
            << Fixed(row.p90Seconds, 2) << ',' << Fixed(row.perfectShare, 4) << ',' << row.commonOrder << ','
            << Fixed(row.commonOrderShare, 4) << '\n';
    }
    return out.str();
}

std::string BalanceMarkdown(const std::vector<BalanceRow>& rows, const std::string& command,
                            const std::string& chart) {
    std::ostringstream out;
    // Rows may hold different numbers of races, so the introduction quotes the largest as \"up
    // to\".
    int races = 0;
    for (const BalanceRow& row : rows) {
        races = std::max(races, row.races);
    }
    out << "# Race balance\n\n";
    out << "Every shipped level played by the bot player at each skill, up to " << races
        << " races per level and skill (the same seeds for every skill). Regenerate this page, its table "
           "(`balance.csv`) "
           "and its chart with:\n\n```\n"
        << command << "\n```\n\n";
    out << "Win rates with their 95% (Wilson) interval; race time is from the start to the winner crossing "
           "the "
           "finish; perfect share is the player's perfect hits among all its hits; the finishing order is "
           "the most "
           "frequent one and how often it came.\n\n";
    // Without a chart the image is left out, so the page has no broken link.
    if (!chart.empty()) {
        out << "![Win rate per level and skill, with the median bot's target bands](" << chart << ")\n\n";
    }
    out << "| location | level | difficulty | skill | races | win rate (95%) | median time | p90 time | "
           "perfect | "
           "finishing order |\n";
    out << "|---|---|---|---|---:|---|---:|---:|---:|---|\n";
    for (const BalanceRow& row : rows) {
        out << "| " << row.location << " | " << row.level << " | " << row.difficulty << " | " << row.skill
            << " | " << row.races << " | " << Percent(row.winRate) << " (" << Percent(row.winRateLow) << "-"
            << Percent(row.winRateHigh) << ") | " << Fixed(row.medianSeconds, 1) << " s | "
            << Fixed(row.p90Seconds, 1) << " s | " << Percent(row.perfectShare) << " | " << row.commonOrder
            << " (" << Percent(row.commonOrderShare) << ") |\n";
    }
    // Computed afresh from the rows, so the verdicts match the table above them.
    const std::vector<TargetCheck> checks = CheckTargets(rows);
    const auto met = std::count_if(checks.begin(), checks.end(), [](const TargetCheck& c) { return c.met; });
    out << "\n## Targets\n\n" << met << " of " << checks.size() << " met.\n\n";
    out << "| target | met | figure |\n|---|---|---|\n";
    for (const TargetCheck& check : checks) {
        out << "| " << check.what << " | " << (check.met ? "yes" : "**no**") << " | " << check.detail
            << " |\n";
    }
    return out.str();
}

// Draws the chart back to front, since SVG paints later elements over earlier ones: target bands
// and level names, then grid and axis, then for each skill its intervals, points and line, with a
// legend entry on the right.
std::string BalanceSvg(const std::vector<BalanceRow>& rows) {
    const std::vector<int> levels = Levels(rows);
    const double left = 60, top = 40, plotHeight = 300, column = 56;
    // The plot grows by one 56-unit column per level: ten levels make it 560 wide and the picture
    // 770 by 450. Having no levels still leaves room for one column.
    const double plotWidth = column * static_cast<double>(std::max<size_t>(1, levels.size()));
    const double width = left + plotWidth + 150, height = top + plotHeight + 110;
    // SVG's y runs downwards, so the rate is flipped: 1.0 lies at 40, 0.5 at 190 and 0 at 340.
    const auto y = [&](double rate) { return top + (1.0 - rate) * plotHeight; };
    // The middle of a level's column: 88 for the first, 144 for the second.
    const auto x = [&](size_t index) { return left + column * (static_cast<double>(index) + 0.5); };
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    out << "<text x=\"" << left
        << "\" y=\"20\" font-size=\"14\">Win rate per level and bot skill (shaded: the median "
           "bot's target band)</text>\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        // Any row of the level serves for its name and difficulty. One is bound to be found,
        // because the level numbers were collected from these same rows.
        const BalanceRow* any = nullptr;
        for (const BalanceRow& row : rows) {
            if (row.levelNumber == levels[i]) {
                any = &row;
                break;
            }
        }
        const auto [low, high] = MedianBand(any->difficulty);
        // The higher rate has the smaller y, so it gives the top edge. An Easy band of 0.70 to
        // 0.90 starts at 70 and is 60 high. The band is 4 narrower than its column, which leaves a
        // gap between neighbours.
        out << "<rect x=\"" << x(i) - column / 2 + 2 << "\" y=\"" << y(high) << "\" width=\"" << column - 4
            << "\" height=\"" << y(low) - y(high) << "\" fill=\"#f2c14e\" fill-opacity=\"0.35\"/>\n";
        // Turned by 45 degrees around its own end point, so long names run down to the left
        // without overlapping. The letter in brackets is the difficulty's first.
        out << "<text x=\"" << x(i) << "\" y=\"" << top + plotHeight + 14
            << "\" text-anchor=\"end\" transform=\"rotate(-45 " << x(i) << ' ' << top + plotHeight + 14
            << ")\">" << Escaped(any->level) << " (" << any->difficulty[0] << ")</text>\n";
    }
    // Steps in whole tenths, so each grid line is computed directly and no rounding error builds
    // up towards 100%.
    for (int tick = 0; tick <= 10; tick += 2) {
        const double rate = tick / 10.0;
        out << "<line x1=\"" << left << "\" x2=\"" << left + plotWidth << "\" y1=\"" << y(rate) << "\" y2=\""
            << y(rate) << "\" stroke=\"#ccc\"/>\n";
        out << "<text x=\"" << left - 6 << "\" y=\"" << y(rate) + 4 << "\" text-anchor=\"end\">" << tick * 10
            << "%</text>\n";
    }
    out << "<line x1=\"" << left << "\" x2=\"" << left << "\" y1=\"" << top << "\" y2=\"" << top + plotHeight
        << "\" stroke=\"black\"/>\n";
    // One colour per skill rank, the last for skills off the ladder; it needs as many entries as
    // the loop below has ranks.
    const char* colours[] = {"#888888", "#d1495b", "#00798c", "#2e4057", "#66a182"};
    for (int rank = 0; rank < 5; ++rank) {
        std::vector<const BalanceRow*> line;
        std::string skill;
        for (size_t i = 0; i < levels.size(); ++i) {
            for (const BalanceRow& row : rows) {
                if (row.levelNumber == levels[i] && SkillRank(row.skill) == rank) {
                    line.push_back(&row);
                    skill = row.skill;
                }
            }
        }
        // A skill that was not played gets neither line nor legend entry.
        if (line.empty()) {
            continue;
        }
        std::string points;
        for (const BalanceRow* row : line) {
            // The column is looked up from the level and not taken from the position in the line.
            // If a skill lacks the second of three levels, its points stay in columns one and
            // three and the line spans the gap.
            const size_t index = static_cast<size_t>(
                std::find(levels.begin(), levels.end(), row->levelNumber) - levels.begin());
            points += Fixed(x(index), 1) + "," + Fixed(y(row->winRate), 1) + " ";
            // The upright stroke shows the 95% interval around the point, fainter than the line
            // itself.
            out << "<line x1=\"" << Fixed(x(index), 1) << "\" x2=\"" << Fixed(x(index), 1) << "\" y1=\""
                << Fixed(y(row->winRateLow), 1) << "\" y2=\"" << Fixed(y(row->winRateHigh), 1)
                << "\" stroke=\"" << colours[rank] << "\" stroke-opacity=\"0.5\"/>\n";
            out << "<circle cx=\"" << Fixed(x(index), 1) << "\" cy=\"" << Fixed(y(row->winRate), 1)
                << "\" r=\"3\" fill=\"" << colours[rank] << "\"/>\n";
        }
        out << "<polyline fill=\"none\" stroke=\"" << colours[rank] << "\" stroke-width=\"2\" points=\""
            << points << "\"/>\n";
        // Placed by rank, so a skill keeps its slot in the legend and one that is absent leaves
        // its slot empty.
        const double legendY = top + 16.0 * rank;
        out << "<line x1=\"" << left + plotWidth + 16 << "\" x2=\"" << left + plotWidth + 36 << "\" y1=\""
            << legendY << "\" y2=\"" << legendY << "\" stroke=\"" << colours[rank]
            << "\" stroke-width=\"2\"/>\n";
        out << "<text x=\"" << left + plotWidth + 42 << "\" y=\"" << legendY + 4 << "\">" << Escaped(skill)
            << "</text>\n";
    }
    out << "</svg>\n";
    return out.str();
}

} // namespace Lumberlane
