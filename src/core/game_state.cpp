#include "core/game_state.hpp"

namespace quorvane {

GameState& game_state() {
    static GameState state;
    return state;
}

}  // namespace quorvane
