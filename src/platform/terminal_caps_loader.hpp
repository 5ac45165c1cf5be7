#pragma once
// The renderer's capabilities, read from the terminal description that setupterm has loaded.
#include "console/terminal_caps.hpp"

namespace quorvane {

TerminalCaps loaded_terminal_caps();

}  // namespace quorvane
