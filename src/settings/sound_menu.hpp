#pragma once
// Sound on or off: the length of every tone of the game.

namespace quorvane {

void sound_menu();

}  // namespace quorvane
