#include "break_check_probe.hpp"

namespace quorvane::test_support {

bool BreakCheckProbe::take_break() {
    if (on_check) on_check();
    return scripted_.take_break();
}

void mark_written_cells(ProbedConsole& console) {
    console.probe.on_check = [&console] {
        if (console.console.screen().cursor() != Cursor{}) set_colors(7, 1);
    };
}

}  // namespace quorvane::test_support
