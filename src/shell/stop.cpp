#include "shell/stop.hpp"

#include <array>
#include <utility>

#include "console/console.hpp"

namespace quorvane {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 15> kMessages{{
    {illegal_function_call, "Illegal function call"},
    {overflow, "Overflow"},
    {out_of_memory, "Out of memory"},
    {device_fault, "Device fault"},
    {device_io_error, "Device I/O error"},
    {bad_record_length, "Bad record length"},
    {disk_full, "Disk full"},
    {bad_record_number, "Bad record number"},
    {too_many_files, "Too many files"},
    {device_unavailable, "Device unavailable"},
    {permission_denied, "Permission denied"},
    {disk_not_ready, "Disk not ready"},
    {disk_media_error, "Disk-media error"},
    {path_file_access_error, "Path/File access error"},
    {path_not_found, "Path not found"},
}};

int current_line = 0;

}  // namespace

void set_numbered_line(int line) {
    current_line = line;
}
int numbered_line() {
    return current_line;
}

std::string_view error_message(int error) {
    for (const auto& [number, message] : kMessages) {
        if (number == error) return message;
    }
    return "Unprintable error";
}

void normal_end() {
    throw ProgramEnd{ProgramEnd::normal, 0, {}};
}

void break_stop() {
    throw ProgramEnd{ProgramEnd::breaking, 0, {}};
}

void fatal_stop(int error, Place place) {
    throw ProgramEnd{ProgramEnd::fatal, error, place};
}

void check_break() {
    if (console().frontend().take_break()) break_stop();
}

}  // namespace quorvane
