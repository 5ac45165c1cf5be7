#pragma once
// The progress file: the number of the last question answered, kept from game to game and from
// run to run in the first two bytes of record 1.
#include <cstdint>
#include <string_view>

#include "core/places.hpp"
#include "data/record_file.hpp"

namespace quorvane {

inline constexpr std::string_view kProgressFileName = "NUMO.DAT";
inline constexpr int kProgressRecordLength = 5;

// The saved question cursor, two's complement, low byte first; a missing byte counts as zero.
std::int16_t load_progress(RecordFile& file, CodeLocation location);

// Puts the cursor into the first two bytes of the file; the other three bytes of the record
// are left alone.
void save_progress(RecordFile& file, std::int16_t cursor, CodeLocation location);

}  // namespace quorvane
