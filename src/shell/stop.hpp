#pragma once
// The stops: every end of the program is one exception unwinding to one end sequence in main.
#include <cstdint>
#include <string_view>

namespace quorvane {

// Error numbers of the fatal stop.
enum FatalError : int {
    illegal_function_call = 5,
    overflow = 6,
    out_of_memory = 7,
    device_fault = 25,
    device_io_error = 57,
    bad_record_length = 59,
    disk_full = 61,
    bad_record_number = 63,
    too_many_files = 67,
    device_unavailable = 68,
    permission_denied = 70,
    disk_not_ready = 71,
    disk_media_error = 72,
    path_file_access_error = 75,
    path_not_found = 76,
};

std::string_view error_message(int error);  // "Unprintable error" for a number without one

// The code location of a failing step, two groups of four hexadecimal digits; every step
// that can fail has its own.
struct CodeLocation {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
};

// Where a failing step stands: the line number of its group (0: start-up, no group) and its
// code location.
struct Place {
    int line = 0;
    CodeLocation location;
};

// The program's steps are grouped under numbered lines; each routine names the group it
// enters, and a failure is reported with the group that is current.
void set_numbered_line(int line);
int numbered_line();
inline Place here(CodeLocation location) {
    return Place{numbered_line(), location};
}

// Thrown by the stops; only main catches it.
struct ProgramEnd {
    enum Kind { normal, breaking, fatal } kind = normal;
    int error = 0;
    Place place;
};

[[noreturn]] void normal_end();
[[noreturn]] void break_stop();
[[noreturn]] void fatal_stop(int error, Place place);
// Carries out a pending Ctrl+Break; otherwise returns at once.
void check_break();

}  // namespace quorvane
