#pragma once
// The rules of the game and the glossary of abbreviations.

namespace quorvane {

void how_to_play_screen();

}  // namespace quorvane
