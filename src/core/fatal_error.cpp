#include "core/fatal_error.hpp"

#include <array>
#include <utility>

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

}  // namespace

std::string_view error_message(int error) {
    for (const auto& [number, message] : kMessages) {
        if (number == error) return message;
    }
    return "Unprintable error";
}

}  // namespace quorvane
