#pragma once

#include "apps/lumberlane/sim/race_record.h"

#include <string>
#include <vector>

namespace Lumberlane {

// What the races of one level with one skill came to.
struct BalanceRow {
    std::string location;
    std::string level;
    int levelNumber = 0;
    std::string difficulty;
    std::string skill;
    int races = 0;
    int wins = 0;
    double winRate = 0.0;
    // The 95% Wilson score interval of the win rate.
    double winRateLow = 0.0;
    double winRateHigh = 0.0;
    double medianSeconds = 0.0;
    double p90Seconds = 0.0;
    // Perfect hits among all the player's hits; 0 without hits.
    double perfectShare = 0.0;
    // The most frequent finishing order and the share of races it was.
    std::string commonOrder;
    double commonOrderShare = 0.0;
};

// The 95% Wilson score interval of `wins` out of `races` (0..1 both; 0 and 1 for no races).
std::pair<double, double> WilsonInterval(int wins, int races);
// The value below which `share` of the sorted values lie (nearest rank); 0 for none.
double Percentile(std::vector<double> values, double share);

// One row per level and skill, in catalogue order and the skills' ladder order (idle, weak, median,
// skilled; others after them by name).
std::vector<BalanceRow> Tabulate(const std::vector<RaceRecord>& records);

// A balance target and how the rows meet it.
struct TargetCheck {
    std::string what;
    bool met = false;
    std::string detail; // by how much it is missed, or the figure that meets it
};
std::vector<TargetCheck> CheckTargets(const std::vector<BalanceRow>& rows);

std::string BalanceCsv(const std::vector<BalanceRow>& rows);
// `command` is the command line that regenerates the report, named at its top.
std::string BalanceMarkdown(const std::vector<BalanceRow>& rows, const std::string& command,
                            const std::string& chart);
std::string BalanceSvg(const std::vector<BalanceRow>& rows);

} // namespace Lumberlane
