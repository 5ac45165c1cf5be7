#pragma once
// The error numbers of the fatal stop and their messages.
#include <string_view>

namespace quorvane {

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

}  // namespace quorvane
