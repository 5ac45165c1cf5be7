#pragma once
// Catches the stop that ends the program, for tests of steps that must stop it.
#include <functional>
#include <optional>

#include "core/program_end.hpp"

namespace quorvane::test_support {

// The stop that steps ended with, or nothing when they returned.
std::optional<ProgramEnd> stop_of(const std::function<void()>& steps);

inline constexpr int kNotFatal = -1;  // a normal end or a break

// The fatal error number that steps stopped with; 0 when they returned.
int fatal_error_of(const std::function<void()>& steps);

}  // namespace quorvane::test_support
