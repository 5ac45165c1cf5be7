#pragma once
// The real program on a pseudo-terminal: idle CPU, terminal output, key latency, start-up and
// the cost of a whole game.
#include <chrono>
#include <string>
#include <vector>

#include "figures.hpp"

namespace quorvane::bench {

// CPU time over the window, from the moment each wait's prompt is shown.
std::vector<Figure> measure_idle_cpu(const std::string& binary, int runs,
                                     std::chrono::seconds window);
// Bytes sent for the main menu, a question screen, the results box and one rejected key,
// beside the bytes that the changed cells need.
std::vector<Figure> measure_terminal_output(const std::string& binary, int runs);
// From a key written to the terminal to its screen's answer having arrived.
std::vector<Figure> measure_key_latency(const std::string& binary, int keys);
// From the start to the complete title banner with its prompt.
std::vector<Figure> measure_start_up(const std::string& binary, int runs);
// A whole game with sound off, its keys typed ahead: time, CPU time and peak resident size.
std::vector<Figure> measure_whole_game(const std::string& binary, int runs);

}  // namespace quorvane::bench
