#include "figures.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace quorvane::bench {

namespace {

constexpr std::size_t kRunsForPercentile = 100;

std::string number(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

std::string padded(const std::string& text, std::size_t width, bool right) {
    if (text.size() >= width) return text;
    const std::string fill(width - text.size(), ' ');
    return right ? fill + text : text + fill;
}

}  // namespace

double median(std::vector<double> samples) {
    if (samples.empty()) return NAN;
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

double percentile(std::vector<double> samples, double percent) {
    if (samples.empty()) return NAN;
    std::sort(samples.begin(), samples.end());
    const auto rank =
        static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(samples.size())));
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

double minimum(const std::vector<double>& samples) {
    return samples.empty() ? NAN : *std::min_element(samples.begin(), samples.end());
}

double maximum(const std::vector<double>& samples) {
    return samples.empty() ? NAN : *std::max_element(samples.begin(), samples.end());
}

std::function<bool(const Figure&)> median_below(double limit) {
    return [limit](const Figure& figure) { return median(figure.samples) < limit; };
}

std::function<bool(const Figure&)> p99_below(double limit) {
    return [limit](const Figure& figure) { return percentile(figure.samples, 99) < limit; };
}

std::function<bool(const Figure&)> max_below(double limit) {
    return [limit](const Figure& figure) { return maximum(figure.samples) < limit; };
}

std::function<bool(const Figure&)> max_at_most(double limit) {
    return [limit](const Figure& figure) { return maximum(figure.samples) <= limit; };
}

std::function<bool(const Figure&)> all_within(double low, double high) {
    return [low, high](const Figure& figure) {
        return minimum(figure.samples) >= low && maximum(figure.samples) <= high;
    };
}

bool print_table(const std::vector<Figure>& figures, std::ostream& out) {
    // Columns that fit a terminal of 100: a longer name stands on a line of its own.
    constexpr std::size_t kWhatWidth = 40;
    constexpr std::size_t kRunsWidth = 5;
    constexpr std::size_t kNumberWidth = 9;
    constexpr std::size_t kRangeWidth = 18;
    constexpr std::size_t kGoalWidth = 9;
    out << padded("Figure", kWhatWidth, false) << padded("Runs", kRunsWidth, true)
        << padded("Median", kNumberWidth, true) << padded("p99", kNumberWidth, true)
        << padded("Min - max", kRangeWidth, true) << "  " << padded("Goal", kGoalWidth, false)
        << '\n';
    out << std::string(
               kWhatWidth + kRunsWidth + 2 * kNumberWidth + kRangeWidth + 2 + kGoalWidth + 7, '-')
        << '\n';
    bool all_met = true;
    for (const Figure& figure : figures) {
        if (figure.what.size() > kWhatWidth) {
            out << figure.what << '\n' << std::string(kWhatWidth, ' ');
        } else {
            out << padded(figure.what, kWhatWidth, false);
        }
        out << padded(std::to_string(figure.samples.size()), kRunsWidth, true);
        if (figure.samples.empty()) {
            out << "   (not measured)";
            if (figure.goal_met) {
                out << "  MISSED";
                all_met = false;
            }
            out << '\n';
            continue;
        }
        const int decimals = figure.decimals;
        out << padded(number(median(figure.samples), decimals), kNumberWidth, true);
        const bool has_percentile = figure.samples.size() >= kRunsForPercentile;
        out << padded(has_percentile ? number(percentile(figure.samples, 99), decimals) : "-",
                      kNumberWidth, true);
        out << padded(number(minimum(figure.samples), decimals) + " - " +
                          number(maximum(figure.samples), decimals),
                      kRangeWidth, true);
        if (!figure.goal.empty()) {
            out << "  " << padded(figure.goal, kGoalWidth, false);
            if (figure.goal_met) {
                const bool met = figure.goal_met(figure);
                out << (met ? " MET" : " MISSED");
                all_met = all_met && met;
            }
        }
        out << '\n';
    }
    return all_met;
}

}  // namespace quorvane::bench
