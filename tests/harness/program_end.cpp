#include "program_end.hpp"

namespace quorvane::test_support {

std::optional<ProgramEnd> stop_of(const std::function<void()>& steps) {
    try {
        steps();
    } catch (const ProgramEnd& end) {
        return end;
    }
    return std::nullopt;
}

int fatal_error_of(const std::function<void()>& steps) {
    const std::optional<ProgramEnd> end = stop_of(steps);
    if (!end.has_value()) return 0;
    return end->kind == ProgramEnd::fatal ? end->error : kNotFatal;
}

}  // namespace quorvane::test_support
