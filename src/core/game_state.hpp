#pragma once
// The program-wide values, alive for the whole run; all zero when the program starts.
#include <cstdint>

namespace quorvane {

struct GameState {
    std::int16_t question_cursor = 0;  // the last question answered; outlives the run on disk
    float tone_ticks = 0;              // length of a tone in clock ticks: 1 sound on, 0 off
    std::int16_t database_size = 0;
    std::int16_t questions_per_team = 0;
    std::int16_t total_questions = 0;
    std::int16_t visitors_asked = 0;
    std::int16_t home_asked = 0;
    std::int16_t visitors_correct = 0;
    std::int16_t home_correct = 0;
};

GameState& game_state();

}  // namespace quorvane
