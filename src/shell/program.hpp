#pragma once
// The program's entry point and its top-level loop.

namespace quorvane {

// Opens the data files, shows the title, sets the defaults and enters the main menu.
[[noreturn]] void program_start();
// Draws the menu, reads a choice and runs it, again and again; Q ends the program.
[[noreturn]] void main_menu();

}  // namespace quorvane
