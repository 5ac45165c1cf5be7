#pragma once
// A whole game: the cursor loaded, the set-up menu, the question turns and the game end.

namespace quorvane {

void play_game();

}  // namespace quorvane
