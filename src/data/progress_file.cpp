#include "data/progress_file.hpp"

#include <array>

namespace quorvane {

namespace {

constexpr std::int32_t kProgressRecord = 1;
using CursorBytes = std::array<std::uint8_t, 2>;  // low byte first, whatever the host's order

}  // namespace

std::int16_t load_progress(RecordFile& file, CodeLocation location) {
    CursorBytes bytes{};
    read_record(file, kProgressRecord, bytes.data(), static_cast<int>(bytes.size()), location);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8));
}

void save_progress(RecordFile& file, std::int16_t cursor, CodeLocation location) {
    const auto value = static_cast<std::uint16_t>(cursor);
    const CursorBytes bytes{static_cast<std::uint8_t>(value & 0xFF),
                            static_cast<std::uint8_t>(value >> 8)};
    write_record(file, kProgressRecord, bytes.data(), static_cast<int>(bytes.size()), location);
}

}  // namespace quorvane
