#include "screen_model_figures.hpp"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "console/screen.hpp"

namespace quorvane::bench {

namespace {

// Each pass draws what a screen holds and counts its items; the clear before the next pass
// is not counted.
void print_text_items(benchmark::State& state) {
    Screen screen;
    const Text item = "FIRST CHOICE 17     ";  // a 20-byte record field
    constexpr int kItemsPerScreen = 24 * 4;
    for (auto _ : state) {
        screen.clear_screen();
        for (int i = 0; i < kItemsPerScreen; ++i) screen.print_text(item);
        benchmark::DoNotOptimize(screen.cursor());
    }
    state.SetItemsProcessed(state.iterations() * kItemsPerScreen);
}

void print_line_items(benchmark::State& state) {
    Screen screen;
    const Text line = "WHO HIT 61 HOME RUNS IN 1961  ";  // a 30-byte question line
    constexpr int kLinesPerScreen = 23;
    for (auto _ : state) {
        screen.clear_screen();
        for (int i = 0; i < kLinesPerScreen; ++i) screen.print_line(line);
        benchmark::DoNotOptimize(screen.cursor());
    }
    state.SetItemsProcessed(state.iterations() * kLinesPerScreen);
}

void tab_to_items(benchmark::State& state) {
    Screen screen;
    constexpr std::int16_t kColumns[] = {2, 40, 64};  // the second goes on from the first's row
    constexpr int kRowsPerScreen = 23;
    for (auto _ : state) {
        screen.clear_screen();
        for (int row = 0; row < kRowsPerScreen; ++row) {
            for (const std::int16_t column : kColumns) screen.tab_to(column);
        }
        benchmark::DoNotOptimize(screen.cursor());
    }
    state.SetItemsProcessed(state.iterations() * kRowsPerScreen * 3);
}

void print_number_items(benchmark::State& state) {
    Screen screen;
    constexpr std::int16_t kNumbers[] = {0, 5, -32768, 100, 20, 32767};
    constexpr int kNumbersPerScreen = 24 * 10;
    for (auto _ : state) {
        screen.clear_screen();
        for (int i = 0; i < kNumbersPerScreen; ++i) screen.print_number(kNumbers[i % 6]);
        benchmark::DoNotOptimize(screen.cursor());
    }
    state.SetItemsProcessed(state.iterations() * kNumbersPerScreen);
}

// Tab, the four cursor moves, carriage return, line feed and home, over and over.
void control_byte_items(benchmark::State& state) {
    Screen screen;
    Text controls;
    for (int i = 0; i < 8; ++i) controls += "\x09\x1c\x1d\x1e\x1f\x0d\x0a\x0b";
    for (auto _ : state) {
        screen.print_text(controls);
        benchmark::DoNotOptimize(screen.cursor());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(controls.size()));
}

BENCHMARK(print_text_items);
BENCHMARK(print_line_items);
BENCHMARK(tab_to_items);
BENCHMARK(print_number_items);
BENCHMARK(control_byte_items);

// Keeps each repetition's rate instead of printing it.
class RateCollector final : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const auto rate = run.counters.find("items_per_second");
            if (rate == run.counters.end()) continue;
            rates[run.run_name.function_name].push_back(rate->second.value / 1e6);
        }
    }
    std::map<std::string, std::vector<double>> rates;
};

}  // namespace

std::vector<Figure> measure_screen_model(int repetitions) {
    std::string program = "screen_model";
    std::string repetitions_flag = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::string min_time_flag = "--benchmark_min_time=0.2";
    char* arguments[] = {program.data(), repetitions_flag.data(), min_time_flag.data(), nullptr};
    int count = 3;
    benchmark::Initialize(&count, arguments);
    RateCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    const struct {
        const char* name;
        const char* what;
    } kFigures[] = {
        {"print_text_items", "screen model: print_text, 20-byte texts, M items/s"},
        {"print_line_items", "screen model: print_line, 30-byte lines, M items/s"},
        {"tab_to_items", "screen model: tab_to 2, 40, 64, M items/s"},
        {"print_number_items", "screen model: print_number, M items/s"},
        {"control_byte_items", "screen model: control bytes (9, 10, 11, 13, 28-31), M bytes/s"},
    };
    std::vector<Figure> figures;
    for (const auto& figure : kFigures) {
        figures.push_back({figure.what, collector.rates[figure.name], "", nullptr, 1});
    }
    return figures;
}

}  // namespace quorvane::bench
