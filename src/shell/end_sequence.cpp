#include "shell/end_sequence.hpp"

#include "console/console.hpp"

namespace quorvane {

int run_end_sequence(const ProgramEnd& end) {
    Console& program_console = console();
    program_console.tones().shut_down();
    program_console.frontend().restore(program_console.screen());
    return end.kind == ProgramEnd::fatal ? 1 : 0;
}

}  // namespace quorvane
