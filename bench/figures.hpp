#pragma once
// One measured figure and the table they are all printed in: what was measured, in which unit,
// on how many runs, its median and spread, and the goal it is held against.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace quorvane::bench {

struct Figure {
    std::string what;  // what was measured, with its unit: "idle CPU at the main menu, ms/10 s"
    std::vector<double> samples;
    std::string goal;                             // as printed: "< 10"; empty: none
    std::function<bool(const Figure&)> goal_met;  // empty: no verdict
    int decimals = 2;
};

double median(std::vector<double> samples);
// The nearest-rank percentile (0 to 100).
double percentile(std::vector<double> samples, double percent);
double minimum(const std::vector<double>& samples);
double maximum(const std::vector<double>& samples);

// Goals on one statistic of a figure.
std::function<bool(const Figure&)> median_below(double limit);
std::function<bool(const Figure&)> p99_below(double limit);
std::function<bool(const Figure&)> max_below(double limit);
std::function<bool(const Figure&)> max_at_most(double limit);
std::function<bool(const Figure&)> all_within(double low, double high);

// One row per figure: runs, median, 99th percentile (from 100 runs on), min - max, goal and
// MET or MISSED; within 100 columns. True when every goal is met.
bool print_table(const std::vector<Figure>& figures, std::ostream& out);

}  // namespace quorvane::bench
