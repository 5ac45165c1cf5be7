#pragma once
// The main menu as a player sees it, rows 1 to 18, the prompt on row 18.
#include <string>
#include <vector>

namespace quorvane::test_support {

inline const std::vector<std::string> kMainMenuRows = {
    "",
    "",
    "",
    "              ****************************************",
    "              *                                      *",
    "              *     Quorvane Main Menu               *",
    "              *--------------------------------------*",
    "              *       A   How to Play                *",
    "              *       B   Start Game                 *",
    "              *       C   Set Color                  *",
    "              *       D   Set Sound                  *",
    "              *       E   About Quorvane             *",
    "              *       F   About Malvenor             *",
    "              *       Q   Quit                       *",
    "              ****************************************",
    "",
    "",
    "              enter your choice (A/B/C/D/E/F/Q)",
};

}  // namespace quorvane::test_support
